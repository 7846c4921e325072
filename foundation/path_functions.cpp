/*
 * Takes paths apart, joins them and compares them as text, and asks the platform layer about the
 * files they name. join_path is the centre: normalise_path, directory_of and current_folder pass
 * through it to get single forward slashes. Whatever goes to the system is first turned into bytes
 * by path_to_bytes, so that names which are not valid UTF-8 keep their exact bytes.
 */
#include "foundation/path_functions.h"

#include <cwctype>
#include <filesystem>

#include "foundation/text_encoding.h"
#include "platform/file_queries.h"

namespace quorvel {

std::wstring trim(const std::wstring& text)
{
    std::size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return std::wstring();
    std::size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

std::wstring replace_all(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    // Replacing again from the start would never end when `to` holds `from`.
    if (from.empty() || to.find(from) != std::wstring::npos)
        return text;
    std::wstring result = text;
    // The search begins again at the front, so matches formed by a replacement are replaced too:
    // "aaaa" with "aa" to "a" ends as "a".
    for (std::size_t at = result.find(from); at != std::wstring::npos; at = result.find(from))
        result.replace(at, from.size(), to);
    return result;
}

// Trims both parts, puts a slash between them and cleans up the result: the name "a.png" in the
// folder "x\\y" gives "x/y/a.png". An empty folder leaves the name alone, and an empty name gives
// the folder with a final slash.
std::wstring join_path(const std::wstring& name, const std::wstring& folder)
{
    std::wstring f = trim(folder);
    std::wstring result;
    // A lone "." is dropped, but a lone slash or backslash is the root folder
    // on this system and keeps the path absolute.
    if (f == L"/" || f == L"\\") {
        result = L"/";
    } else if (!f.empty() && !(f.size() == 1 && !std::iswalpha(f[0]))) {
        result = f;
        if (f.back() != L'\\' && f.back() != L'/')
            result += L'/';
    }
    result += trim(name);
    for (wchar_t& c : result)
        if (c == L'\\')
            c = L'/';
    // One pass collapses every run of slashes, as repeated "//" -> "/" replacing would.
    std::wstring collapsed;
    collapsed.reserve(result.size());
    for (wchar_t c : result)
        if (!(c == L'/' && !collapsed.empty() && collapsed.back() == L'/'))
            collapsed += c;
    return collapsed;
}

std::wstring normalise_path(const std::wstring& path)
{
    return join_path(path, std::wstring());
}

namespace {

// Lets directory_of and file_name_of look for one kind of separator only.
std::wstring with_backslashes(const std::wstring& path)
{
    std::wstring p = path;
    for (wchar_t& c : p)
        if (c == L'/')
            c = L'\\';
    return p;
}

} // namespace

std::wstring directory_of(const std::wstring& path)
{
    std::wstring p = with_backslashes(path);
    std::size_t last = p.rfind(L'\\');
    if (p.empty() || last == std::wstring::npos)
        return std::wstring();
    // The part before the slash is empty here, and join_path would make "" of it, as for a bare
    // name.
    if (last == 0)
        return L"/";  // a file in the root folder
    // For "a/b/c.png" the part "a/b" goes in and "a/b/" comes out.
    return join_path(std::wstring(), p.substr(0, last));
}

std::wstring file_name_of(const std::wstring& path)
{
    std::wstring p = with_backslashes(path);
    std::size_t last = p.rfind(L'\\');
    // A separator at the very end means a folder path, which has no file name.
    if (p.empty() || last == std::wstring::npos || last + 1 == p.size())
        return std::wstring();
    return p.substr(last + 1);
}

std::wstring extension_of(const std::wstring& path)
{
    std::wstring p = trim(path);
    std::size_t dot = p.rfind(L'.');
    if (dot == std::wstring::npos)
        return std::wstring();
    std::wstring ext = p.substr(dot + 1);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towupper(c));
    return ext;
}

std::wstring absolute_path(const std::wstring& path)
{
    // An empty path stays empty; joined to the current folder it would name that folder.
    if (path.empty())
        return path;
    std::filesystem::path bytes(path_to_bytes(path));
    if (bytes.is_relative())
        bytes = std::filesystem::path(platform::current_directory()) / bytes;
    // Works on the text alone, so "/a/./b/../c" becomes "/a/c" whether or not these folders exist.
    return path_from_bytes(bytes.lexically_normal().string());
}

std::wstring path_below(const std::wstring& folder, const std::wstring& path)
{
    if (folder.empty() || path.empty())
        return std::wstring();
    std::wstring base = absolute_path(folder);
    // Without the final slash "/a/bc/x" would count as lying below "/a/b".
    if (base.back() != L'/')
        base += L'/';
    const std::wstring full = absolute_path(path);
    // Refuses the folder itself, a path with another beginning, and a path that ends in a slash
    // and so names a folder. With the base "/a/b/", the path "/a/b/c/d.png" passes and gives
    // "c/d.png".
    if (full.size() <= base.size() || full.compare(0, base.size(), base) != 0 || full.back() == L'/')
        return std::wstring();
    return full.substr(base.size());
}

bool file_exists(const std::wstring& path)
{
    return platform::kind_of(path_to_bytes(path)) == platform::entry_kind::file;
}

bool directory_exists(const std::wstring& path)
{
    return platform::kind_of(path_to_bytes(path)) == platform::entry_kind::directory;
}

std::int64_t file_size(const std::wstring& path)
{
    return platform::size_of(path_to_bytes(path));
}

std::wstring current_folder()
{
    // The empty name makes join_path add the final slash.
    return join_path(std::wstring(), path_from_bytes(platform::current_directory()));
}

} // namespace quorvel

/*
 * Keeps one table of picture formats and derives from it both the lookups and the texts of the
 * file dialogs. The table's order is the order in every list. The export texts are made by cutting
 * and extending the picture texts, so a change to the separators or the wording there must be
 * matched in the export functions.
 */
#include "imaging/picture_format.h"

#include <cwctype>

#include "foundation/path_functions.h"

namespace quorvel {

namespace {

std::wstring upper(const wchar_t* text)
{
    std::wstring result(text);
    for (wchar_t& c : result)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return result;
}

// The separator goes in only once the text has something in it, so none leads or trails.
template <typename Each>
std::wstring joined(const std::wstring& separator, Each each)
{
    std::wstring text;
    for (const picture_format_entry& entry : picture_formats())
        for (const wchar_t* extension : entry.extensions)
            text += (text.empty() ? L"" : separator) + each(extension);
    return text;
}

} // namespace

const std::vector<picture_format_entry>& picture_formats()
{
    static const std::vector<picture_format_entry> table = {
        {picture_format::png, L"PNG", {L"png"}},
        {picture_format::jpeg, L"JPEG", {L"jpg", L"jpeg"}},
        {picture_format::targa, L"Targa", {L"tga"}},
        {picture_format::bmp, L"BMP", {L"bmp"}},
    };
    return table;
}

// Only the table's side is upper-cased: "JPG" matches, "jpg" or ".JPG" does not.
std::optional<picture_format> format_from_extension(const std::wstring& extension)
{
    for (const picture_format_entry& entry : picture_formats())
        for (const wchar_t* known : entry.extensions)
            if (extension == upper(known))
                return entry.format;
    return std::nullopt;
}

std::optional<picture_format> format_of_path(const std::wstring& path)
{
    return format_from_extension(extension_of(path));
}

const wchar_t* format_name(picture_format format)
{
    for (const picture_format_entry& entry : picture_formats())
        if (entry.format == format)
            return entry.name;
    return L"";
}

std::wstring picture_file_patterns()
{
    const auto lower = [](const wchar_t* e) { return L"*." + std::wstring(e); };
    const auto capital = [](const wchar_t* e) { return L"*." + upper(e); };
    return joined(L";", lower) + L";" + joined(L";", capital);
}

std::wstring picture_files_label()
{
    return L"Image Files (" + joined(L", ", [](const wchar_t* e) { return L"*." + std::wstring(e); }) + L")";
}

std::wstring open_picture_filter()
{
    return L"Image Files|" + picture_file_patterns();
}

std::wstring export_picture_filter()
{
    // The label ends in ")", which is cut off below so that the PDF pattern can go inside the
    // brackets.
    const std::wstring label = picture_files_label();
    const std::wstring patterns = picture_file_patterns();
    // Finds where the capital half starts, at ";*.PNG"; the search minds letter case, so the
    // lower-case half is passed over. With the present table that is index 30, just after "*.bmp",
    // where ";*.pdf" goes in. Were it not found, the second substr would throw.
    const std::size_t capitals = patterns.find(L";*." + upper(picture_formats().front().extensions.front()));
    // An export may be a PDF too, listed after the pictures each way.
    return label.substr(0, label.size() - 1) + L", *.pdf)|" + patterns.substr(0, capitals) + L";*.pdf"
         + patterns.substr(capitals) + L";*.PDF";
}

std::wstring export_extensions_text()
{
    std::wstring text = picture_extensions_text();
    // The last " or " becomes a comma, as .pdf now takes the final place: ".tga or .bmp" turns
    // into ".tga, .bmp or .pdf". This needs at least two extensions in the table; with one there
    // is no " or " and replace would throw.
    const std::size_t last = text.rfind(L" or ");
    return text.replace(last, 4, L", ") + L" or .pdf";
}

std::wstring export_extension_text()
{
    return L"The file name must end in " + export_extensions_text();
}

std::wstring picture_extensions_text()
{
    // Gathered first because the separator depends on which name is last: of five, the one at
    // index 4 gets " or ".
    std::vector<std::wstring> names;
    for (const picture_format_entry& entry : picture_formats())
        for (const wchar_t* extension : entry.extensions)
            names.push_back(L"." + std::wstring(extension));
    std::wstring text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? L"" : i + 1 == names.size() ? L" or " : L", ") + names[i];
    return text;
}

std::wstring wrong_extension_text()
{
    return L"The file name must end in " + picture_extensions_text();
}

} // namespace quorvel

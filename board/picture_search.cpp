/*
 * Finds a picture's file by trying the cheapest and surest places first, and remembers between
 * calls where the last moved picture turned up. The project's tree is listed at most once, on the
 * first lookup that gets that far, into a map from file name to path that later lookups share.
 * Results therefore depend on the order of the calls.
 */
#include "board/picture_search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "platform/file_queries.h"

namespace quorvel {

namespace {

bool is_hidden(const std::string& name)
{
    return !name.empty() && name[0] == '.';
}

} // namespace

picture_search::picture_search(std::wstring project_folder) : project_folder_(std::move(project_folder)) {}

std::wstring picture_search::name_of(const std::wstring& stored)
{
    // Both separators count: "C:\pics\a.jpg" gives "a.jpg", and a path ending in a separator gives
    // "".
    const std::size_t last = stored.find_last_of(L"/\\");
    return last == std::wstring::npos ? stored : stored.substr(last + 1);
}

std::wstring picture_search::file_in(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty() || name.empty() || name == L"." || name == L"..")
        return std::wstring();
    const std::wstring path = join_path(name, folder);
    return file_exists(path) ? path : std::wstring();
}

void picture_search::found_in(const std::wstring& folder)
{
    last_found_folder_ = folder;
}

std::wstring picture_search::find(const std::wstring& stored, const std::wstring& relative)
{
    // A hit here leaves the remembered folder alone, since this picture did not move.
    if (!stored.empty() && file_exists(stored))
        return stored;

    std::wstring found;
    if (!relative.empty() && !project_folder_.empty()) {
        const std::wstring candidate = join_path(relative, project_folder_);
        if (file_exists(candidate))
            found = candidate;
    }
    const std::wstring name = name_of(stored);
    if (found.empty() && !project_folder_.empty()) {
        if (const std::wstring* path = in_project_tree(name))
            found = *path;
    }
    if (found.empty())
        found = file_in(last_found_folder_, name);
    if (!found.empty())
        found_in(directory_of(found));
    return found;
}

const std::wstring* picture_search::in_project_tree(const std::wstring& name)
{
    if (!tree_listed_) {
        // Set before listing, so a listing that comes out empty or cut short is not repeated for
        // each picture.
        tree_listed_ = true;
        list_tree();
    }
    const auto found = tree_.find(name);
    return found == tree_.end() ? nullptr : &found->second;
}

void picture_search::list_tree()
{
    // Level by level, each in name order: the nearest file of a name wins, and the same
    // folders always give the same answer.
    std::vector<std::string> level{path_to_bytes(project_folder_)};
    // Counted over all levels together; on reaching folder 4097 the listing ends, and the names
    // gathered so far stay usable.
    std::size_t folders = 0;
    // Depth 0 is the project's folder itself, so folders at depth 2 are still listed but theirs
    // are not.
    for (int depth = 0; depth <= subfolder_levels; ++depth) {
        std::vector<std::string> next;
        for (const std::string& folder : level) {
            if (++folders > folder_limit)
                return;
            std::vector<platform::directory_entry> entries = platform::list_directory(folder);
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
            const std::string prefix = folder.back() == '/' ? folder : folder + "/";
            for (const platform::directory_entry& entry : entries) {
                // `emplace` leaves a name already in the map as it is, which is what makes the
                // nearest file win.
                if (!entry.is_directory)
                    tree_.emplace(path_from_bytes(entry.name), path_from_bytes(prefix + entry.name));
                else if (!is_hidden(entry.name))
                    next.push_back(prefix + entry.name + "/");
            }
        }
        level = std::move(next);
    }
}

} // namespace quorvel

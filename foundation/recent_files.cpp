/*
 * Keeps a list of paths as child elements of a given element, one path to a child. Adding reads
 * the whole list into a vector, changes it there and writes it back through store_path, while
 * removing takes out the matching children directly. Children with another name are left in place
 * by both.
 */
#include "foundation/recent_files.h"

#include <algorithm>
#include <memory>

#include "foundation/config_element.h"
#include "foundation/path_property.h"

namespace quorvel {

namespace {

const wchar_t* const entry_name = L"recent";
const wchar_t* const path_name = L"path";

bool is_entry(const config_element& child)
{
    return child.name == entry_name && child.has_property(path_name);
}

} // namespace

std::vector<std::wstring> recent_files(const config_element& list)
{
    std::vector<std::wstring> paths;
    for (const auto& child : list.children)
        if (is_entry(*child) && !child->find_property(path_name)->value.empty())
            paths.push_back(stored_path(*child, path_name));
    return paths;
}

void add_recent_file(config_element& list, const std::wstring& path, std::size_t limit)
{
    std::vector<std::wstring> paths = recent_files(list);
    // Removing the old entry before inserting moves a known path to the front: A, B, C with B
    // added becomes B, A, C.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    // The oldest paths stand at the end and are cut off; a limit of 0 leaves none.
    if (paths.size() > limit)
        paths.resize(limit);
    // Written anew, so a hand-edited file with doubles or blanks comes out tidy.
    auto& children = list.children;
    // Goes by name alone, so entries without a path, which is_entry would refuse, are cleared as
    // well. The paths were copied out above.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const std::unique_ptr<config_element>& child) { return child->name == entry_name; }),
                   children.end());
    for (const std::wstring& each : paths)
        store_path(list.add_child(entry_name), path_name, each);
}

void remove_recent_file(config_element& list, const std::wstring& path)
{
    auto& children = list.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&path](const std::unique_ptr<config_element>& child) {
                                      return is_entry(*child) && stored_path(*child, path_name) == path;
                                  }),
                   children.end());
}

} // namespace quorvel

#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

namespace quorvel {

// Where the pictures of a project are looked for when they are not at the path stored
// for them: the project and its photos were moved together, or the photos were moved
// within the project's folder. One search serves one reading of a project, in file
// order, because what it found for one picture guides it for the next.
class picture_search {
public:
    // How deep below the project's folder a picture is looked for by its name.
    static constexpr int subfolder_levels = 2;
    // At most this many folders are looked through, so a project kept in a vast folder
    // still opens quickly.
    static constexpr std::size_t folder_limit = 4096;

    // `project_folder` ends in "/"; "" for a board without one (nothing is looked for by name).
    explicit picture_search(std::wstring project_folder);

    // The first that names a file: `stored`; `relative` against the project's folder; a
    // file of the stored name in the project's folder or its subfolders (two levels, each
    // level in name order, hidden folders passed over); one of that name in the folder
    // where the last moved picture was found. "" when none does.
    std::wstring find(const std::wstring& stored, const std::wstring& relative);
    // A picture that was not at its stored path turned up in that folder (or the user
    // chose it there): the next ones are looked for there too.
    void found_in(const std::wstring& folder);

    // The file of that name in the folder ("/" at its end), "" when there is none.
    static std::wstring file_in(const std::wstring& folder, const std::wstring& name);
    // The last part of a stored path, at "/" or "\" (projects from Windows use the latter).
    static std::wstring name_of(const std::wstring& stored);

private:
    const std::wstring* in_project_tree(const std::wstring& name);
    void list_tree();

    std::wstring project_folder_;
    std::wstring last_found_folder_;
    // Every file name below the project's folder, with the first path it has in search
    // order; listed once, at the first picture that needs it.
    std::unordered_map<std::wstring, std::wstring> tree_;
    bool tree_listed_ = false;
};

} // namespace quorvel

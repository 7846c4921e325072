/*
 * Builds the ordered list of folders that may hold the board fonts and finds a file in it.
 * current_font_places gathers the base folders from the platform, font_search_folders turns them
 * into full folder paths, and find_in_folders takes the first that has the file. Order is priority
 * throughout.
 */
#include "board/font_folders.h"

#include <algorithm>
#include <filesystem>

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "platform/user_folders.h"

namespace quorvel {

namespace {

// "bin/../share" would read badly in the message listing the folders.
std::wstring folder_path(const std::wstring& path)
{
    if (path.empty())
        return path;
    // Works on the text alone, so the folder need not exist: "/usr/bin/../share" becomes
    // "/usr/share/".
    std::wstring folder = std::filesystem::path(path).lexically_normal().wstring();
    if (folder.back() != L'/')
        folder += L'/';
    return folder;
}

void add_folder(std::vector<std::wstring>& folders, const std::wstring& base, const std::wstring& below)
{
    // An unknown base is skipped, since joining it would give a path from the root, such as
    // "/data/fonts/".
    if (base.empty())
        return;
    const std::wstring folder = folder_path(base + L"/" + below);
    // Compared after normalizing, so a program started in its own folder lists data/fonts/ once.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
}

} // namespace

font_places current_font_places(const std::wstring& current_folder)
{
    font_places places;
    places.current_folder = current_folder;
    places.executable_folder = path_from_bytes(platform::executable_directory());
    places.user_data_folder = path_from_bytes(platform::user_data_directory());
    for (const std::string& folder : platform::system_data_directories())
        places.system_data_folders.push_back(path_from_bytes(folder));
    return places;
}

std::vector<std::wstring> font_search_folders(const font_places& places)
{
    std::vector<std::wstring> folders;
    add_folder(folders, places.user_data_folder, L"moodwall/fonts");
    add_folder(folders, places.current_folder, L"data/fonts");
    add_folder(folders, places.executable_folder, L"data/fonts");
    // Where `cmake --install` put them relative to the program, whatever the prefix.
    add_folder(folders, places.executable_folder, path_from_bytes(MW_INSTALLED_FONTS_FROM_PROGRAM));
    for (const std::wstring& data : places.system_data_folders)
        add_folder(folders, data, L"moodwall/fonts");
    return folders;
}

std::wstring find_in_folders(const std::vector<std::wstring>& folders, const std::wstring& file)
{
    // Only existence is tested: the first hit ends the search, whether or not the file then loads.
    for (const std::wstring& folder : folders)
        if (file_exists(folder + file))
            return folder + file;
    return std::wstring();
}

} // namespace quorvel

#pragma once
#include <string>
#include <vector>

namespace quorvel {

// The places the board fonts may be in, as this process sees them.
struct font_places {
    std::wstring current_folder;                    // the folder the program was started in
    std::wstring executable_folder;                 // the folder holding the program ("" when unknown)
    std::wstring user_data_folder;                  // $XDG_DATA_HOME or ~/.local/share
    std::vector<std::wstring> system_data_folders;  // $XDG_DATA_DIRS or /usr/local/share, /usr/share
};

// The places of the running program; current_folder as given.
font_places current_font_places(const std::wstring& current_folder);

// The folders searched for each board font, in order, each ending in "/" and
// none twice: the user's own <data home>/moodwall/fonts/ first, so that a font
// baked there overrides the built-in one of the same name; then data/fonts/
// under the current folder, data/fonts/ beside the program (a build tree),
// the installed <prefix>/share/moodwall/fonts/ found from the program's
// folder, and moodwall/fonts/ under each system data folder.
std::vector<std::wstring> font_search_folders(const font_places& places);

// The first of folders holding file, joined to it; "" when none does.
std::wstring find_in_folders(const std::vector<std::wstring>& folders, const std::wstring& file);

} // namespace quorvel

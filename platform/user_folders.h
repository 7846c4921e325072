#pragma once
#include <string>
#include <vector>

// Where this user's and this system's folders are, after the XDG base
// directory and user directory conventions. Paths are UTF-8 without a final "/".
namespace quorvel::platform {

// $HOME, or the account's home folder from the password database; "" when neither is known.
std::string home_directory();
// $XDG_DATA_HOME, or ~/.local/share.
std::string user_data_directory();
// $XDG_STATE_HOME, or ~/.local/state.
std::string user_state_directory();
// $XDG_DATA_DIRS split at ":", or /usr/local/share and /usr/share.
std::vector<std::string> system_data_directories();
// The folder holding the running program ("" when the system does not say).
std::string executable_directory();
// The user's Pictures folder when it exists: XDG_PICTURES_DIR from
// user-dirs.dirs, else ~/Pictures; "" when there is none.
std::string pictures_directory();

// The folder that a user-dirs.dirs text gives for key (for example
// "XDG_PICTURES_DIR"), with $HOME replaced by home; "" when the key is absent
// or names something other than an absolute path or a place under $HOME.
std::string user_dir_from(const std::string& text, const std::string& key, const std::string& home);

} // namespace quorvel::platform

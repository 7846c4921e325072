#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the rest of the program asks of the file system, in UTF-8 names.
namespace quorvel::platform {

enum class entry_kind { missing, file, directory };

entry_kind kind_of(const std::string& path);
// Size of a regular file that can be opened for reading; 0 otherwise.
std::int64_t size_of(const std::string& path);
// The process's current directory, without a final slash ("" on failure).
std::string current_directory();
bool make_directory(const std::string& path);

struct directory_entry {
    std::string name;
    bool is_directory = false;
};
// The entries of a folder, without "." and "..", in the order the system gives them.
std::vector<directory_entry> list_directory(const std::string& path);

// The per-user folder for application settings: $XDG_CONFIG_HOME or ~/.config.
std::string user_config_directory();

} // namespace quorvel::platform

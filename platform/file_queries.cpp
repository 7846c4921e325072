/*
 * Answers questions about files and folders, largely through POSIX calls, and reports failure as
 * an ordinary value such as missing, false, an empty string or an empty list.
 */
#include "platform/file_queries.h"

#include <cstdlib>
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/long_paths.h"
#include "platform/regular_file.h"

namespace quorvel::platform {

entry_kind kind_of(const std::string& path)
{
    struct stat info;
    // A failed lookup of whatever cause counts as missing, and whatever exists without being a
    // folder, a device included, counts as a file.
    if (path.empty() || stat_path(path, info) != 0)
        return entry_kind::missing;
    return S_ISDIR(info.st_mode) ? entry_kind::directory : entry_kind::file;
}

std::int64_t size_of(const std::string& path)
{
    // Opened as outside input is: a pipe is not waited on.
    return regular_file(path).size();
}

std::string current_directory()
{
    // Without a buffer of ours the C library finds a folder deeper than PATH_MAX too.
    char* folder = ::getcwd(nullptr, 0);
    // The C library allocated the buffer, so it is copied and then freed here; free accepts the
    // null left by a failure.
    std::string path = folder ? folder : "";
    std::free(folder);
    return path;
}

bool make_directory(const std::string& path)
{
    // Creates one level only: a missing parent or an existing folder gives false.
    return ::mkdir(path.c_str(), 0755) == 0;
}

std::vector<directory_entry> list_directory(const std::string& path)
{
    std::vector<directory_entry> entries;
    DIR* dir = open_folder(path);
    if (!dir)
        return entries;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // The type usually comes with the entry; only links and entries of unknown type cost
        // another lookup.
        bool is_dir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK)
            is_dir = kind_of(path + "/" + name) == entry_kind::directory;
        entries.push_back({name, is_dir});
    }
    ::closedir(dir);
    return entries;
}

std::string user_config_directory()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over in favour of HOME: /home/user gives /home/user/.config. With
    // neither usable the result is empty.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return std::string(home) + "/.config";
    return std::string();
}

} // namespace quorvel::platform

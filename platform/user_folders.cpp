/*
 * Works out folders from environment variables, the password database, /proc and the user's
 * user-dirs.dirs. The functions keep no state and look their values up on each call, so a changed
 * environment shows in the next answer. An empty string stands for an unknown folder. The pictures
 * lookup takes the longest path: it finds the configuration folder, reads the text, parses it and
 * checks that the folder exists.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/file_queries.h"
#include "platform/regular_file.h"

namespace quorvel::platform {

namespace {

// Only absolute values count: the XDG rules say a relative one is to be ignored.
std::string absolute_variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string without_final_slash(std::string path)
{
    // The size test keeps the root: "/a//" becomes "/a", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string read_text(const std::string& path)
{
    // The user's own file, yet a pipe put there must not stop the start.
    regular_file file(path, 1 << 20);
    std::string text;
    // A file over 1 MiB, a missing one and a failed read all give empty text, which the parser
    // treats as a key not set.
    if (!file.is_open() || !file.read_all(text))
        return std::string();
    return text;
}

} // namespace

std::string home_directory()
{
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return without_final_slash(home);
    // An empty HOME counts as unset. The entry lives in storage that getpwuid may overwrite, so
    // the folder is copied into a string at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return without_final_slash(entry->pw_dir);
    return std::string();
}

std::string user_data_directory()
{
    const std::string xdg = absolute_variable("XDG_DATA_HOME");
    if (!xdg.empty())
        return without_final_slash(xdg);
    const std::string home = home_directory();
    return home.empty() ? std::string() : home + "/.local/share";
}

std::string user_state_directory()
{
    const std::string xdg = absolute_variable("XDG_STATE_HOME");
    if (!xdg.empty())
        return without_final_slash(xdg);
    const std::string home = home_directory();
    return home.empty() ? std::string() : home + "/.local/state";
}

std::vector<std::string> system_data_directories()
{
    const char* value = std::getenv("XDG_DATA_DIRS");
    std::string list = value && value[0] ? value : "/usr/local/share:/usr/share";
    std::vector<std::string> folders;
    std::istringstream parts(list);
    std::string part;
    // Empty and relative parts are dropped: "/a::b:/c/" gives "/a" and "/c".
    while (std::getline(parts, part, ':'))
        if (!part.empty() && part[0] == '/')
            folders.push_back(without_final_slash(part));
    return folders;
}

std::string executable_directory()
{
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    // readlink writes no terminating zero, so the string is built from the length. "/usr/bin/app"
    // then gives "/usr/bin", and "/app" gives "/".
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return std::string();
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

std::string user_dir_from(const std::string& text, const std::string& key, const std::string& home)
{
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#' || line.compare(start, key.size(), key) != 0)
            continue;
        // After the key only blanks may come before "=", so a longer name that merely begins with
        // the key does not match.
        std::size_t at = line.find_first_not_of(" \t", start + key.size());
        if (at == std::string::npos || line[at] != '=')
            continue;
        at = line.find('"', at);
        const std::size_t end = at == std::string::npos ? at : line.find('"', at + 1);
        if (end == std::string::npos)
            continue;
        std::string value = line.substr(at + 1, end - at - 1);
        // With home "/home/user", "$HOME/Photos" becomes "/home/user/Photos". "$HOMES/x" is not
        // expanded, as its sixth character is neither the end nor "/", and is then skipped as not
        // absolute.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        // The last assignment wins, as when the shell reads the file.
        found = without_final_slash(value);
    }
    return found;
}

std::string pictures_directory()
{
    const std::string home = home_directory();
    std::string config = absolute_variable("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    std::string pictures;
    if (!config.empty())
        pictures = user_dir_from(read_text(config + "/user-dirs.dirs"), "XDG_PICTURES_DIR", home);
    // A user directory set to home itself means "none" under the XDG rules.
    if (!pictures.empty() && pictures == home)
        return std::string();
    if (pictures.empty() && !home.empty())
        pictures = home + "/Pictures";
    // A configured folder that does not exist gives "" and does not fall back to ~/Pictures, which
    // is tried only when the configuration named none.
    return kind_of(pictures) == entry_kind::directory ? pictures : std::string();
}

} // namespace quorvel::platform

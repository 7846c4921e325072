/*
 * Opens, examines and lists files whose path is too long for one system call. A short path goes
 * straight to the system; for a long one open_parent walks down the folders from descriptor to
 * descriptor, and the call is then made on the last name, relative to the folder reached. Each
 * close on the way leaves errno telling of the call that mattered, so callers can read it as after
 * the plain calls.
 */
#include "platform/long_paths.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

bool short_enough(const std::string& path)
{
    // PATH_MAX counts the closing null, so 4095 characters are the most that fit.
    return path.size() < PATH_MAX;
}

// The folder that holds the last name of `path`, opened, and that name; -1 on failure.
// The folders on the way are taken in stretches that end at a "/", each shorter than PATH_MAX.
int open_parent(const std::string& path, std::string& last)
{
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    const std::size_t slash = path.rfind('/', end - 1);
    if (slash == std::string::npos) {
        last = path.substr(0, end);
        return ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    last = path.substr(slash + 1, end - slash - 1);
    const std::string folder = path.substr(0, slash + 1);
    int at = ::open(folder[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The root is already open, and openat ignores its folder for a path that begins with a slash,
    // so the walk starts past it.
    std::size_t from = folder[0] == '/' ? 1 : 0;
    while (at >= 0 && from < folder.size()) {
        std::size_t to = folder.size();
        if (to - from >= PATH_MAX) {
            // With from = 1 the search goes back from index 4095; a slash right there makes to
            // 4096, a stretch of 4095 characters, the longest allowed.
            to = folder.rfind('/', from + PATH_MAX - 2);
            if (to == std::string::npos || to <= from) {
                ::close(at);
                errno = ENAMETOOLONG;
                return -1;
            }
            ++to;
        }
        const int next = ::openat(at, folder.substr(from, to - from).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        ::close(at);
        errno = error;
        at = next;
        from = to;
    }
    return at;
}

} // namespace

// No mode is passed on, so flags must not ask for a file to be created.
int open_path(const std::string& path, int flags)
{
    if (short_enough(path))
        return ::open(path.c_str(), flags);
    std::string last;
    const int parent = open_parent(path, last);
    if (parent < 0)
        return -1;
    const int fd = ::openat(parent, last.c_str(), flags);
    const int error = errno;
    ::close(parent);
    errno = error;
    return fd;
}

int stat_path(const std::string& path, struct stat& info)
{
    if (short_enough(path))
        return ::stat(path.c_str(), &info);
    std::string last;
    const int parent = open_parent(path, last);
    if (parent < 0)
        return -1;
    const int result = ::fstatat(parent, last.c_str(), &info, 0);
    const int error = errno;
    ::close(parent);
    errno = error;
    return result;
}

DIR* open_folder(const std::string& path)
{
    if (short_enough(path))
        return ::opendir(path.c_str());
    const int fd = open_path(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // On success the stream owns fd and closedir closes it; on failure it is still ours to close.
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return folder;
}

} // namespace quorvel::platform

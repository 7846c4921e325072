#include "platform/file_replacement.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

std::atomic<unsigned> name_counter{0};

// A link is followed, as writing through it would be, so the link itself survives.
std::string final_target(const std::string& target)
{
    struct stat link;
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return target;
    char resolved[PATH_MAX];
    return ::realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

// A file nobody may write to (or this user may not) is read-only: it must not be
// replaced behind its owner's back, although the folder would allow a rename.
bool is_read_only(const std::string& target)
{
    struct stat existing;
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return false;
    return (existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

} // namespace

file_replacement::file_replacement(const std::string& path) : target_(final_target(path))
{
    const std::string& target = target_;
    if (target.empty() || is_read_only(target))
        return;
    // A name of our own with O_EXCL rather than mkstemp: the file then gets
    // the usual permissions under the user's umask.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(name_counter++);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        struct stat existing;
        if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            ::fchmod(fd, existing.st_mode & 07777);
        stream_ = ::fdopen(fd, "w");
        if (!stream_) {
            ::close(fd);
            ::unlink(candidate.c_str());
            return;
        }
        temporary_ = candidate;
        return;
    }
}

file_replacement::~file_replacement()
{
    discard();
}

void file_replacement::discard()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool file_replacement::commit()
{
    if (!stream_)
        return false;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_) && ::fsync(::fileno(stream_)) == 0;
    bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

} // namespace quorvel::platform

#include "platform/file_replacement.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

std::atomic<unsigned> name_counter{0};

std::string system_reason(int error)
{
    return std::strerror(error);
}

// The file that writing through `target` would change: a link is followed, so the link
// itself survives. Empty, with the reason, when there is no such file to replace.
std::string final_target(const std::string& target, std::string& reason)
{
    struct stat link;
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return target;
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved))
        return resolved;
    // Following a dangling link would create a file somewhere the user never chose.
    reason = errno == ENOENT ? std::string("The symbolic link names no file") : system_reason(errno);
    return {};
}

// Refuses anything but a regular file the user may write: a device or a pipe must not be
// swapped for a plain file (root could), and a read-only file not behind its owner's back.
bool replaceable(const std::string& target, std::string& reason)
{
    struct stat existing;
    if (::stat(target.c_str(), &existing) != 0)
        return true;  // nothing there yet, or the folder will tell when the file is created
    if (S_ISDIR(existing.st_mode)) {
        reason = system_reason(EISDIR);
        return false;
    }
    if (!S_ISREG(existing.st_mode)) {
        reason = "Not a regular file";
        return false;
    }
    if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
        reason = "The file is read-only";
        return false;
    }
    return true;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool process_is_gone(long pid)
{
    return pid > 0 && pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

// A save that was killed never reached its destructor; its process is gone, so nobody
// writes its temporary file any more.
void remove_stale_temporaries(const std::string& target)
{
    const std::string folder = folder_of(target);
    const std::string name = name_of(target);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        long pid = 0;
        if (!is_temporary_name(entry->d_name, name, pid) || !process_is_gone(pid))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat leftover;
        if (::lstat(path.c_str(), &leftover) == 0 && S_ISREG(leftover.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

bool is_temporary_name(const std::string& name, const std::string& target_name, long& pid)
{
    if (name.size() <= target_name.size() + 2 || name.compare(0, target_name.size(), target_name) != 0)
        return false;
    std::size_t at = target_name.size();
    if (name[at] != '.' || name[at + 1] != '~')
        return false;
    at += 2;
    long value = 0;
    std::size_t digits = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at, ++digits) {
        if (value > (LONG_MAX - 9) / 10)
            return false;
        value = value * 10 + (name[at] - '0');
    }
    if (digits == 0 || at >= name.size() || name[at] != '-')
        return false;
    ++at;
    if (at == name.size())
        return false;
    for (; at < name.size(); ++at)
        if (name[at] < '0' || name[at] > '9')
            return false;
    pid = value;
    return true;
}

file_replacement::file_replacement(const std::string& path)
{
    if (path.empty()) {
        failure_ = system_reason(ENOENT);
        return;
    }
    target_ = final_target(path, failure_);
    if (target_.empty() || !replaceable(target_, failure_))
        return;
    remove_stale_temporaries(target_);
    // A name of our own with O_EXCL rather than mkstemp: the file then gets
    // the usual permissions under the user's umask.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = target_ + ".~" + std::to_string(::getpid()) + "-" + std::to_string(name_counter++);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            failure_ = system_reason(errno);
            return;
        }
        struct stat existing;
        if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            ::fchmod(fd, existing.st_mode & 07777);
        stream_ = ::fdopen(fd, "w");
        if (!stream_) {
            failure_ = system_reason(errno);
            ::close(fd);
            ::unlink(candidate.c_str());
            return;
        }
        temporary_ = candidate;
        return;
    }
    failure_ = system_reason(EEXIST);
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
    if (!stream_) {
        if (failure_.empty())
            failure_ = system_reason(EBADF);
        return false;
    }
    // The first failing step names the reason: a full disk often shows only at the flush.
    int error = 0;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_))
        error = errno ? errno : EIO;
    else if (::fsync(::fileno(stream_)) != 0)
        error = errno;
    errno = 0;
    if (std::fclose(stream_) != 0 && error == 0)
        error = errno ? errno : EIO;
    stream_ = nullptr;
    // Whatever came to stand at the target since must still be a file we may replace.
    if (error == 0 && !replaceable(target_, failure_)) {
        discard();
        return false;
    }
    if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        failure_ = system_reason(error);
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

} // namespace quorvel::platform

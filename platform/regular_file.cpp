/*
 * Opens a path for reading when it turns out to be a regular file, then reads it whole, in pieces
 * or at an offset. The constructor checks the path, opens it and checks the opened descriptor
 * again; on success the object owns that descriptor, and on refusal it keeps -1 and a reason.
 * stream() wraps the same descriptor, after which reading and closing go through the stream, and
 * take_stream() gives both away. read_at needs no regular_file, just a stdio stream.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/fresh_memory.h"
#include "platform/long_paths.h"

namespace quorvel::platform {

namespace {

// Takes errno as the failing call left it, so nothing that may change errno can come in between.
// Codes not listed, such as EACCES, count as unreadable.
file_refusal refusal_for(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return file_refusal::missing;
    case ENXIO:     // a socket, or a device without its driver
    case ENODEV:
    case EISDIR:
        return file_refusal::not_regular;
    default:
        return file_refusal::unreadable;
    }
}

} // namespace

regular_file::regular_file(const std::string& path, std::int64_t size_limit)
{
    // Looking first never opens a device (opening some has side effects).
    struct stat info;
    // The empty path is tested first, so errno is consulted only after stat_path has really
    // failed.
    if (path.empty() || stat_path(path, info) != 0) {
        refusal_ = path.empty() ? file_refusal::missing : refusal_for(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        refusal_ = file_refusal::not_regular;
        return;
    }
    // The name may have been replaced by a pipe since: open without waiting
    // for a writer and look again at what was opened.
    int fd;
    do
        fd = open_path(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        refusal_ = refusal_for(errno);
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refusal_ = file_refusal::not_regular;
        ::close(fd);
        return;
    }
    // The size comes from the descriptor, not from the first look at the name. A file of exactly
    // size_limit bytes still passes.
    if (info.st_size > size_limit) {
        refusal_ = file_refusal::too_large;
        ::close(fd);
        return;
    }
    // O_NONBLOCK was needed for the open alone. It is cleared with the other status flags kept, as
    // descriptor() promises blocking mode.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        refusal_ = file_refusal::unreadable;
        ::close(fd);
        return;
    }
    // Set last, so the early returns above leave descriptor_ at -1 and is_open() false.
    descriptor_ = fd;
    size_ = info.st_size;
    refusal_ = file_refusal::none;
}

regular_file::~regular_file()
{
    close();
}

regular_file::regular_file(regular_file&& other) noexcept
{
    *this = std::move(other);
}

regular_file& regular_file::operator=(regular_file&& other) noexcept
{
    if (this != &other) {
        // Releases what this object held before taking over; otherwise that descriptor would leak.
        // The exchanges leave `other` like a default-constructed object, whose destructor then
        // closes nothing.
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        stream_ = std::exchange(other.stream_, nullptr);
        size_ = std::exchange(other.size_, 0);
        refusal_ = std::exchange(other.refusal_, file_refusal::missing);
    }
    return *this;
}

const char* regular_file::refusal_reason() const
{
    switch (refusal_) {
    case file_refusal::none:
        return "";
    case file_refusal::missing:
        return "no such file";
    case file_refusal::not_regular:
        return "not a regular file";
    case file_refusal::too_large:
        return "file too large";
    case file_refusal::unreadable:
        break;
    }
    return "cannot be read";
}

std::FILE* regular_file::stream()
{
    if (!stream_ && descriptor_ >= 0)
        stream_ = ::fdopen(descriptor_, "rb");
    return stream_;
}

std::FILE* regular_file::take_stream()
{
    // When fdopen fails nothing is given up: the object keeps its descriptor and still closes it.
    std::FILE* taken = stream();
    if (taken) {
        stream_ = nullptr;
        descriptor_ = -1;
    }
    return taken;
}

std::int64_t regular_file::read(void* buffer, std::int64_t count)
{
    if (descriptor_ < 0 || count <= 0)
        return 0;
    // A stream already handed out may hold buffered bytes; read through it.
    if (stream_)
        return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), stream_));
    auto* out = static_cast<char*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        // Asks for what is left, at most 1 GiB: a count of 2.5 GiB takes at least three calls, and
        // a short read simply goes round again.
        std::int64_t want = count - total;
        // Linux reads at most about 2 GiB per call anyway.
        if (want > (std::int64_t(1) << 30))
            want = std::int64_t(1) << 30;
        ssize_t got = ::read(descriptor_, out + total, static_cast<std::size_t>(want));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

std::int64_t read_at(std::FILE* stream, std::int64_t offset, void* buffer, std::int64_t count)
{
    if (!stream || offset < 0 || count <= 0)
        return 0;
    const int descriptor = fileno(stream);
    auto* out = static_cast<char*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        std::int64_t want = count - total;
        if (want > (std::int64_t(1) << 30))
            want = std::int64_t(1) << 30;
        // pread takes its own offset, so the position shared by users of the descriptor stays put.
        // `total` moves both the target and the offset.
        const ssize_t got = ::pread(descriptor, out + total, static_cast<std::size_t>(want), offset + total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

bool regular_file::read_all(std::string& bytes)
{
    bytes.clear();
    if (descriptor_ < 0)
        return false;
    // The resize stays within the reserved capacity, so the memory given to take_pages_now is the
    // memory that read() fills.
    bytes.reserve(static_cast<std::size_t>(size_));
    take_pages_now(bytes.data(), static_cast<std::size_t>(size_));
    bytes.resize(static_cast<std::size_t>(size_));
    std::int64_t got = read(bytes.data(), size_);
    // A partial result is dropped. A second call on a non-empty file starts at its end, gets 0
    // bytes and returns false.
    if (got != size_) {
        bytes.clear();
        return false;
    }
    return true;
}

void regular_file::close()
{
    // One of the two closes, never both: a second close could hit a descriptor number already
    // reused elsewhere. The resets below make a repeated close() harmless.
    if (stream_)
        std::fclose(stream_);   // closes the descriptor too
    else if (descriptor_ >= 0)
        ::close(descriptor_);
    stream_ = nullptr;
    descriptor_ = -1;
}

bool is_regular_file(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat_path(path, info) == 0 && S_ISREG(info.st_mode);
}

} // namespace quorvel::platform

/*
 * Passes bytes on to the sink's own `put` and turns its first failure into a lasting state, with a
 * general message when no reason came back.
 */
#include "imaging/byte_sink.h"

#include <cerrno>
#include <cstring>

namespace quorvel {

bool byte_sink::write(const void* data, std::size_t size)
{
    if (failed_)
        return false;
    if (size == 0)
        return true;
    std::string reason;
    if (put(data, size, reason))
        return true;
    failed_ = true;
    failure_ = reason.empty() ? std::string("Write error") : reason;
    return false;
}

bool stream_sink::put(const void* data, std::size_t size, std::string& reason)
{
    if (!stream_) {
        reason = "No file to write to";
        return false;
    }
    // Cleared first, or a short write that sets no errno would be reported with an older error's
    // text.
    errno = 0;
    if (std::fwrite(data, 1, size, stream_) == size)
        return true;
    if (errno != 0)
        reason = std::strerror(errno);
    return false;
}

} // namespace quorvel

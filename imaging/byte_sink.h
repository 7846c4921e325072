#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace quorvel {

// Where a picture writer's bytes go. The first failure is kept with its reason and every
// later write is refused, so a cut write can never be followed by bytes that look fine.
class byte_sink {
public:
    virtual ~byte_sink() = default;

    // False when these bytes, or any before them, could not be written.
    bool write(const void* data, std::size_t size);
    bool failed() const { return failed_; }
    // Why the first failing write failed, as the system words it ("No space left on device").
    const std::string& failure() const { return failure_; }

protected:
    // Writes all of the bytes or gives the reason why not.
    virtual bool put(const void* data, std::size_t size, std::string& reason) = 0;

private:
    bool failed_ = false;
    std::string failure_;
};

// Bytes into an open stream; a short write takes its reason from errno.
class stream_sink : public byte_sink {
public:
    explicit stream_sink(std::FILE* stream) : stream_(stream) {}

protected:
    bool put(const void* data, std::size_t size, std::string& reason) override;

private:
    std::FILE* stream_;
};

} // namespace quorvel

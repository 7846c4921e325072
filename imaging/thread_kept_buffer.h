#pragma once
#include <cstddef>
#include <utility>

namespace quorvel {

// A buffer each thread takes again for every one of a run of jobs (a project's pictures,
// one after another), so that its pages stay in place instead of being asked of the system
// and cleared for each job. Grown past `Kept` bytes it is let go of when the job ends. One
// buffer per thread for each Tag.
template <class Buffer, class Tag, std::size_t Kept = std::size_t(16) << 20>
class thread_kept_buffer {
public:
    thread_kept_buffer() : buffer_(std::move(kept())) { buffer_.clear(); }
    ~thread_kept_buffer()
    {
        if (buffer_.capacity() <= Kept)
            kept() = std::move(buffer_);
    }
    thread_kept_buffer(const thread_kept_buffer&) = delete;
    thread_kept_buffer& operator=(const thread_kept_buffer&) = delete;

    Buffer& get() { return buffer_; }

private:
    static Buffer& kept()
    {
        thread_local Buffer buffer;
        return buffer;
    }
    Buffer buffer_;
};

} // namespace quorvel

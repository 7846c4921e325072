#pragma once
#include <atomic>
#include <cstdint>

namespace quorvel {

// How far work on another thread has come, and whether its user wants it stopped. The
// worker counts; the window reads the counts and may ask for a stop, which the worker
// heeds between steps, leaving everything it was to change as it was.
struct work_progress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<bool> stop{false};

    bool stopped() const { return stop.load(); }
};

} // namespace quorvel

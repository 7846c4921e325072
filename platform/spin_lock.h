#pragma once
#include <atomic>
#include <thread>

namespace quorvel::platform {

// A lock word swapped atomically; waiters give up their time slice between tries.
class spin_lock {
public:
    void lock() {
        while (word_.exchange(1, std::memory_order_acquire) != 0)
            std::this_thread::yield();
    }
    void unlock() { word_.store(0, std::memory_order_release); }

private:
    std::atomic<int> word_{0};
};

} // namespace quorvel::platform

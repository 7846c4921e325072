#include "foundation/single_instance.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>


namespace quorvel {
namespace {

// Threads that ask for the object at the same moment get one object, made once:
// the lock keeps a second thread from making its own while the first one is at it.
TEST(single_instance, first_use_from_many_threads_makes_one_object)
{
    struct counted {
        int serial = 0;
    };
    for (int round = 0; round < 20; ++round) {
        single_instance<counted> holder;
        std::atomic<int> made{0};
        std::atomic<bool> go{false};
        std::vector<counted*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&, i] {
                while (!go.load())
                    std::this_thread::yield();
                seen[i] = &holder.get([&] {
                    // Slow enough that an unguarded second thread would make one too.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    return new counted{++made};
                });
            });
        go = true;
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(1, made.load());
        for (counted* object : seen)
            EXPECT_EQ(seen[0], object);
    }
}

} // namespace
} // namespace quorvel

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "foundation/parallel_tasks.h"

namespace quorvel {
namespace {

TEST(run_in_parallel, runs_every_task_once_and_returns_when_all_are_done)
{
    for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(64)}) {
        std::vector<std::atomic<int>> runs(count);
        std::mutex lock;
        std::set<std::thread::id> threads;
        run_in_parallel(count, [&](std::size_t i) {
            ++runs[i];
            // Long enough for every thread to take part.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::lock_guard<std::mutex> hold(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(runs[i].load(), 1) << count << " tasks, task " << i;
        EXPECT_LE(threads.size(), parallel_threads());
        if (count == 64) {
            EXPECT_EQ(threads.size(), parallel_threads());
        }
    }
}

TEST(run_in_parallel, tasks_not_begun_when_stopped_are_not_run)
{
    std::atomic<bool> stop{false};
    std::atomic<int> ran{0};
    run_in_parallel(1000, [&](std::size_t i) {
        ++ran;
        if (i == 10)
            stop = true;
    }, &stop);
    // Tasks already taken when the flag turned may still finish: one per thread at most.
    EXPECT_GE(ran.load(), 11);
    EXPECT_LE(ran.load(), 11 + int(parallel_threads()));

    stop = true;
    ran = 0;
    run_in_parallel(5, [&](std::size_t) { ++ran; }, &stop);
    EXPECT_EQ(ran.load(), 0);
}

TEST(run_in_parallel, an_exception_in_a_task_reaches_the_caller_after_all_threads_end)
{
    std::atomic<int> running{0};
    EXPECT_THROW(run_in_parallel(1000, [&](std::size_t i) {
        ++running;
        if (i == 3)
            throw std::bad_alloc();
        --running;
    }), std::bad_alloc);
    // The failed task never came back; no other task is still running.
    EXPECT_EQ(running.load(), 1);
}

} // namespace
} // namespace quorvel

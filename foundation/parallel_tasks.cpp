/*
 * Spreads numbered tasks over the calling thread and some helpers. There is no division
 * beforehand: every thread runs the same loop and draws the next index from a shared counter, so a
 * slow task does not hold up the others.
 */
#include "foundation/parallel_tasks.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {

std::size_t parallel_threads()
{
    // hardware_concurrency may return 0 when the number is not known.
    return std::max(1u, std::thread::hardware_concurrency());
}

void run_in_parallel(std::size_t count, const std::function<void(std::size_t)>& task, const std::atomic<bool>* stop)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failure_lock;
    const auto work = [&] {
        for (;;) {
            if (failed.load() || (stop && stop->load()))
                return;
            // The atomic step hands each index to one thread only.
            const std::size_t index = next.fetch_add(1);
            if (index >= count)
                return;
            try {
                task(index);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failure_lock);
                // The first exception is kept; later ones are dropped.
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min(parallel_threads(), count);
    // Starts at 1 because the calling thread is one of those wanted.
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running share the work
        }
    }
    work();
    // Joining comes before the look at failure, and before the locals that the helpers use by
    // reference go away.
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quorvel

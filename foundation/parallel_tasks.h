#pragma once
#include <atomic>
#include <cstddef>
#include <functional>

namespace quorvel {

// Runs task(0) .. task(count - 1), each once, on as many threads as the machine has cores
// (the calling thread among them), and returns when all have run. The tasks may run in
// any order and at once, so each writes only its own result; whoever uses the results
// takes them in index order. A task not yet begun when `stop` turns true is not run. An
// exception thrown by a task (running out of memory) is thrown again here, after every
// thread has ended; the tasks not yet begun are then not run.
void run_in_parallel(std::size_t count, const std::function<void(std::size_t)>& task,
                     const std::atomic<bool>* stop = nullptr);

// The threads run_in_parallel uses: the number of cores, at least 1.
std::size_t parallel_threads();

} // namespace quorvel

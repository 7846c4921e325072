// Which processes count as running: the recovery copies of those that do not are offered.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/processes.h"

namespace quorvel::platform {
namespace {

// A child that waits on a pipe until its parent closes it, or ends at once.
pid_t start_child(bool waits, int& hold)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[1]);
        char byte;
        if (waits)
            while (::read(ends[0], &byte, 1) > 0) {
            }
        ::_exit(0);
    }
    ::close(ends[0]);
    hold = ends[1];
    return child;
}

// The process has ended once /proc says it is a zombie; polled, as it ends on its own time.
bool wait_for_zombie(pid_t child)
{
    for (int round = 0; round < 2000; ++round) {
        siginfo_t info{};
        if (::waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child)
            return true;
        ::usleep(1000);
    }
    return false;
}

TEST(processes, a_running_process_counts_and_an_ended_one_does_not)
{
    EXPECT_TRUE(process_running(current_process()));
    EXPECT_TRUE(process_running(1));  // another user's process
    EXPECT_FALSE(process_running(0));
    EXPECT_FALSE(process_running(-1));

    int hold = -1;
    const pid_t waiting = start_child(true, hold);
    ASSERT_GT(waiting, 0);
    EXPECT_TRUE(process_running(waiting));
    ::close(hold);
    ::waitpid(waiting, nullptr, 0);
    EXPECT_FALSE(process_running(waiting)) << "reaped";

    // Killed and not yet reaped, as after kill -9 of a program started by a shell that waits.
    const pid_t killed = start_child(true, hold);
    ASSERT_GT(killed, 0);
    ::kill(killed, SIGKILL);
    ASSERT_TRUE(wait_for_zombie(killed)) << "the killed child did not end";
    EXPECT_FALSE(process_running(killed)) << "a zombie owns nothing";
    ::close(hold);
    ::waitpid(killed, nullptr, 0);
}

} // namespace
} // namespace quorvel::platform

#include "platform/processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel::platform {

int current_process()
{
    return static_cast<int>(::getpid());
}

bool process_running(int id)
{
    if (id <= 0)
        return false;
    // Signal 0 only asks; EPERM means the process exists but is not ours to signal.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

} // namespace quorvel::platform

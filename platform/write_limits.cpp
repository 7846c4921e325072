/*
 * Ignores SIGXFSZ for the whole process; programs it starts inherit this.
 */
#include "platform/write_limits.h"

#include <csignal>

namespace quorvel::platform {

void fail_writes_past_size_limit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace quorvel::platform

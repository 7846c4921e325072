#include "platform/processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

namespace quorvel::platform {

namespace {

// The state letter of /proc/ID/stat: after the command name in parentheses, which may hold
// any character, parentheses and spaces included. 0 when there is no such file.
char process_state(int id)
{
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= line.size())
        return 0;
    return line[name_end + 2];
}

} // namespace

int current_process()
{
    return static_cast<int>(::getpid());
}

bool process_running(int id)
{
    if (id <= 0)
        return false;
    // Signal 0 only asks; EPERM means the process exists but is not ours to signal.
    if (::kill(static_cast<pid_t>(id), 0) != 0 && errno != EPERM)
        return false;
    // A killed process stays a zombie until its parent reaps it: it has ended all the same.
    const char state = process_state(id);
    return state != 'Z' && state != 'X';
}

} // namespace quorvel::platform

// How long a program takes from launch until its main window shows something: the
// program is started, and the time runs until the first drawing into the first top-level
// window it maps (seen through the X Damage extension, so the program needs no hook).
// CPU time is read from /proc at the same moment, which a busy machine disturbs less.
//
//     bench/window_start_timer [--runs N] [--timeout SECONDS] -- PROGRAM [ARGUMENTS...]
//
// Needs DISPLAY, on a display without a window manager (Xvfb): the window must be mapped
// as a child of the root window. Prints one line per run: "wall_ms cpu_ms".
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

struct run_result {
    double wall_ms = -1;
    double cpu_ms = -1;
};

// User and system time of a process and all its threads, in milliseconds.
double cpu_ms_of(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The command name may hold blanks and parentheses; the fields follow the last ")".
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

pid_t start(char** command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

run_result time_one(Display* display, int damage_event, char** command, double timeout_s)
{
    run_result result;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const auto begin = clock_type::now();
    const pid_t pid = start(command);
    Window watched = 0;
    Damage damage = 0;
    const int fd = ConnectionNumber(display);
    while (result.wall_ms < 0) {
        const double elapsed = std::chrono::duration<double>(clock_type::now() - begin).count();
        if (elapsed > timeout_s || waitpid(pid, nullptr, WNOHANG) == pid)
            break;
        if (!XPending(display)) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval wait{0, 20000};
            select(fd + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !watched && !event.xmap.override_redirect &&
            event.xmap.event == root) {
            watched = event.xmap.window;
            damage = XDamageCreate(display, watched, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == damage_event + XDamageNotify &&
                   reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == watched) {
            result.cpu_ms = cpu_ms_of(pid);
            result.wall_ms = std::chrono::duration<double, std::milli>(clock_type::now() - begin).count();
        }
    }
    if (damage)
        XDamageDestroy(display, damage);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    stop(pid);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 1;
    double timeout_s = 30;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string argument = argv[first];
        if (argument == "--runs" && first + 1 < argc)
            runs = std::atoi(argv[++first]);
        else if (argument == "--timeout" && first + 1 < argc)
            timeout_s = std::atof(argv[++first]);
        else if (argument == "--") {
            ++first;
            break;
        } else {
            std::fprintf(stderr, "usage: window_start_timer [--runs N] [--timeout SECONDS] -- PROGRAM [ARGUMENTS...]\n");
            return 2;
        }
    }
    if (first >= argc || runs < 1) {
        std::fprintf(stderr, "window_start_timer: no program given\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_start_timer: cannot open the display\n");
        return 1;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "window_start_timer: the display has no Damage extension\n");
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const run_result result = time_one(display, damage_event, argv + first, timeout_s);
        if (result.wall_ms < 0) {
            std::fprintf(stderr, "window_start_timer: no window drawn within %.0f s\n", timeout_s);
            ++failures;
            continue;
        }
        std::printf("%.1f %.1f\n", result.wall_ms, result.cpu_ms);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return failures ? 1 : 0;
}

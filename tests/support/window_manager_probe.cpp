#include "support/window_manager_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

extern char** environ;

namespace quorvel::testing {
namespace {

// A connection of our own, so the toolkit's is left alone.
class connection {
public:
    connection() : display(XOpenDisplay(nullptr)) {}
    ~connection()
    {
        if (display)
            XCloseDisplay(display);
    }
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;

    std::vector<Window> root_windows(const char* property) const
    {
        std::vector<Window> result;
        unsigned char* data = nullptr;
        Atom type;
        int format;
        unsigned long count, after;
        if (display &&
            XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0, 4096,
                               False, XA_WINDOW, &type, &format, &count, &after, &data) == Success && data) {
            const Window* list = reinterpret_cast<const Window*>(data);
            result.assign(list, list + count);
        }
        if (data)
            XFree(data);
        return result;
    }

    std::string title(Window window) const
    {
        unsigned char* data = nullptr;
        Atom type;
        int format;
        unsigned long count, after;
        std::string text;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                               &data) == Success && data)
            text.assign(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
        return text;
    }

    std::vector<long> cardinals(Window window, const char* property) const
    {
        std::vector<long> result;
        unsigned char* data = nullptr;
        Atom type;
        int format;
        unsigned long count, after;
        if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success && data) {
            const long* list = reinterpret_cast<const long*>(data);
            result.assign(list, list + count);
        }
        if (data)
            XFree(data);
        return result;
    }

    Window find(const std::string& prefix) const
    {
        for (Window window : root_windows("_NET_CLIENT_LIST_STACKING"))
            if (title(window).rfind(prefix, 0) == 0)
                return window;
        return 0;
    }

    Display* display;
};

} // namespace

bool window_manager_running()
{
    return !connection().root_windows("_NET_SUPPORTING_WM_CHECK").empty();
}

pid_t start_window_manager()
{
    if (window_manager_running())
        return 0;
    char program[] = "openbox";
    char option[] = "--sm-disable";
    char* arguments[] = {program, option, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t process = 0;
    const int failed = posix_spawnp(&process, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    for (int round = 0; round < 500; ++round) {
        if (window_manager_running())
            return process;
        if (waitpid(process, nullptr, WNOHANG) == process)
            return -1;
        usleep(10000);
    }
    stop_window_manager(process);
    return -1;
}

void stop_window_manager(pid_t process)
{
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    waitpid(process, nullptr, 0);
}

bool managed_outer_rectangle(const std::string& prefix, outer_rectangle& outer)
{
    connection x;
    const Window window = x.find(prefix);
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(x.display, window, &attributes))
        return false;
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(x.display, window, DefaultRootWindow(x.display), 0, 0, &root_x, &root_y, &child);
    // left, right, top, bottom
    std::vector<long> extents = x.cardinals(window, "_NET_FRAME_EXTENTS");
    extents.resize(4, 0);
    outer.x = root_x - static_cast<int>(extents[0]);
    outer.y = root_y - static_cast<int>(extents[2]);
    outer.width = attributes.width + static_cast<int>(extents[0] + extents[1]);
    outer.height = attributes.height + static_cast<int>(extents[2] + extents[3]);
    return true;
}

bool ask_to_move(const std::string& prefix, int x, int y)
{
    connection x_server;
    const Window window = x_server.find(prefix);
    if (!window)
        return false;
    XMoveWindow(x_server.display, window, x, y);
    XSync(x_server.display, False);
    return true;
}

int stacking_place(const std::string& prefix)
{
    connection x;
    const std::vector<Window> order = x.root_windows("_NET_CLIENT_LIST_STACKING");
    for (std::size_t i = 0; i < order.size(); ++i)
        if (x.title(order[i]).rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace quorvel::testing

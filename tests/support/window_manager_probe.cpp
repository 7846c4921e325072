/*
 * Asks the X server about the window manager through short-lived connections, and starts or stops
 * openbox for the tests. Questions about windows go through the root window's list of managed
 * windows, in which a title prefix picks the window. Starting first checks for a running manager,
 * then spawns the program and polls until the root window carries its process number and its check
 * window answers. The caller keeps the returned process number and hands it to
 * stop_window_manager.
 */
#include "support/window_manager_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace quorvel::testing {
namespace {

// A connection of our own, so the toolkit's is left alone.
class connection {
public:
    // The display is null when no server answers. The root_windows method copes with that, but
    // title and cardinals need a live display.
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
        // The length counts 32-bit units, so at most 4096 windows are read. A null display or a
        // missing property gives an empty list.
        if (display &&
            XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0, 4096,
                               False, XA_WINDOW, &type, &format, &count, &after, &data) == Success && data) {
            // Xlib hands out 32-bit property items as longs, also where a long has 64 bits, and
            // Window is such a type; reading them as 32-bit integers would split them.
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
        // The 1024 units here are 4096 bytes of text. A window without a UTF-8 title of this kind
        // gives an empty string.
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
        // The list runs from bottom to top, so of several matching windows the lowest is found.
        // Without a display the list is empty and title is not called.
        for (Window window : root_windows("_NET_CLIENT_LIST_STACKING"))
            if (title(window).rfind(prefix, 0) == 0)
                return window;
        return 0;
    }

    Display* display;
};

} // namespace

namespace {

// Xlib's default handler ends the program on a protocol error; this one lets the request fail
// quietly.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

// The root's property outlives a manager that was stopped; a live manager's check window
// names itself. Asking about a window that is gone must not end the program.
bool check_window_names_itself(const connection& x)
{
    const std::vector<Window> check = x.root_windows("_NET_SUPPORTING_WM_CHECK");
    if (check.empty())
        return false;
    // Errors of earlier requests are collected first, so they still go to the previous handler.
    XSync(x.display, False);
    const auto previous = XSetErrorHandler(ignore_errors);
    std::vector<Window> own;
    unsigned char* data = nullptr;
    Atom type;
    int format;
    unsigned long count, after;
    if (XGetWindowProperty(x.display, check[0], XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success && data && count == 1)
        own.push_back(*reinterpret_cast<const Window*>(data));
    if (data)
        XFree(data);
    // Errors arrive late, so the connection is synchronised once more before the previous handler
    // comes back.
    XSync(x.display, False);
    XSetErrorHandler(previous);
    return own.size() == 1 && own[0] == check[0];
}

long openbox_pid(const connection& x)
{
    std::vector<long> pid = x.cardinals(DefaultRootWindow(x.display), "_OPENBOX_PID");
    return pid.empty() ? 0 : pid[0];
}

std::string read_file(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

} // namespace

bool window_manager_running()
{
    connection x;
    return x.display && check_window_names_itself(x);
}

pid_t start_window_manager(std::string& why_not)
{
    // A result of 0 also suits stop_window_manager, which does nothing for it, so a manager that
    // was already running is left alone.
    if (window_manager_running())
        return 0;
    char program[] = "openbox";
    char option[] = "--sm-disable";
    char* arguments[] = {program, option, nullptr};
    char output_name[] = "/tmp/mw-openbox-XXXXXX";
    const int output = mkstemp(output_name);
    if (output < 0) {
        why_not = "no file for openbox's messages";
        return -1;
    }
    // Only the name is needed here; the child opens the file itself.
    close(output);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output is sent to the file first and errors are then made a copy of it; in the opposite
    // order errors would still go to the old output.
    posix_spawn_file_actions_addopen(&actions, 1, output_name, O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t process = 0;
    // The spawn call returns its error number instead of setting errno, which is why strerror gets
    // this value below.
    const int failed = posix_spawnp(&process, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The messages must be read before the file is removed.
    const auto finish = [&](const std::string& reason) {
        why_not = reason + ": " + read_file(output_name);
        std::remove(output_name);
    };
    if (failed) {
        finish(std::string("openbox could not be started (") + std::strerror(failed) + ")");
        return -1;
    }
    // Our own manager, not one that is still going away.
    for (int round = 0; round < 1000; ++round) {
        // Each round opens a new connection. With a pause of 10 ms, 1000 rounds make the 10 s
        // named in the message, plus the time the checks take.
        connection x;
        if (x.display && openbox_pid(x) == process && check_window_names_itself(x)) {
            std::remove(output_name);
            return process;
        }
        int status = 0;
        // A process that ended is already reaped by this call, so it must not be passed to
        // stop_window_manager again.
        if (waitpid(process, &status, WNOHANG) == process) {
            finish("openbox ended (status " + std::to_string(status) + ")");
            return -1;
        }
        usleep(10000);
    }
    // Stopping waits for the process to end, so its last messages are in the file when finish
    // reads it.
    stop_window_manager(process);
    finish("openbox did not take the display within 10 s");
    return -1;
}

void stop_window_manager(pid_t process)
{
    // To kill, 0 means the caller's own process group and -1 nearly all processes, so neither may
    // get through.
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    // Waits without a time limit until the process is gone, and reaps it so that no zombie stays.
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
    // A manager may put the window inside a frame, and its own x and y would then be relative to
    // that frame; translating its corner gives the place on the screen.
    XTranslateCoordinates(x.display, window, DefaultRootWindow(x.display), 0, 0, &root_x, &root_y, &child);
    // left, right, top, bottom
    std::vector<long> extents = x.cardinals(window, "_NET_FRAME_EXTENTS");
    // Without the property all four extents are 0 and the outer rectangle equals the client area.
    // With extents 1, 1, 20, 5, a 200 x 100 client at (101, 120) gives 202 x 125 at (100, 100).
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
    // The request has reached the server when this returns, but the manager may carry out the move
    // later, so callers have to wait for the new place.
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

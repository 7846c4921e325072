// What the window manager on the test display says, read from the X server,
// and a manager started for the tests when none runs.
#pragma once
#include <string>
#include <sys/types.h>

namespace quorvel::testing {

// True when a window manager runs on the display (it announces itself on the root window).
bool window_manager_running();

// Starts openbox when no manager runs and waits until it manages the display;
// 0 when one already ran, -1 when none could be started (why_not says why), else
// openbox's process.
pid_t start_window_manager(std::string& why_not);
void stop_window_manager(pid_t process);

// Place in the manager's stacking (0 = bottom) of the first window whose title
// starts with `prefix`; -1 when none.
int stacking_place(const std::string& prefix);

// The outer rectangle (decorations included) of the first managed window whose title
// starts with `prefix`, as the X server has it; false when there is none.
struct outer_rectangle {
    int x = 0, y = 0, width = 0, height = 0;
};
bool managed_outer_rectangle(const std::string& prefix, outer_rectangle& outer);

// Asks for the first window whose title starts with `prefix` to be moved to (x, y), from
// another client, as a pager or xdotool does; the manager places its frame there.
bool ask_to_move(const std::string& prefix, int x, int y);

} // namespace quorvel::testing

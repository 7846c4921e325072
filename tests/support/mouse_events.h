#pragma once
#include <wx/event.h>

class wxWindow;

namespace quorvel::testing {

// Sends a mouse event at client point (x, y) through the window's own event
// table, as the X server would deliver it; a wheel event turns by `rotation`
// in steps of 120.
void send_mouse(wxWindow* window, wxEventType type, int x, int y, bool shift = false, int rotation = 0);

} // namespace quorvel::testing

#pragma once

class wxWindow;

namespace quorvel::testing {

// Lets the X server and GTK settle: waits until a shown window is mapped (a
// failure of the running test when it is not within 10 s), then
// yields `rounds` more times for sizing and exposing. Tests that read pixels
// back from the screen ask for more rounds than tests that only drive events.
void settle(wxWindow* window, int rounds = 10);

} // namespace quorvel::testing

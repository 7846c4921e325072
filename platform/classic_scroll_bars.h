#pragma once

class wxWindow;

namespace quorvel::platform {

// Gives a scrolled window scroll bars that are always drawn and take their own
// strip along the right and bottom edges, as on Windows. GTK 3 otherwise lays
// thin bars over the contents that only appear while the pointer moves on them.
// False when the window has no scroll bars of that kind.
bool use_classic_scroll_bars(wxWindow* window);

} // namespace quorvel::platform

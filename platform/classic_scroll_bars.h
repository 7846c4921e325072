#pragma once

class wxWindow;

namespace quorvel::platform {

// Gives a scrolled window scroll bars that are always drawn and take their own
// strip along the right and bottom edges, as on Windows. GTK 3 otherwise lays
// thin bars over the contents that only appear while the pointer moves on them.
// False when the window has no scroll bars of that kind.
bool use_classic_scroll_bars(wxWindow* window);

// A click in a scroll bar's trough moves one page toward the click, for every scroll bar
// of the program, instead of GTK's default of jumping straight to the clicked place
// (which on a long board reads as jumping to the end). False when GTK is not there.
bool page_on_trough_click();

} // namespace quorvel::platform

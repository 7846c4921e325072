#pragma once
#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace quorvel {

// The rectangle of the window manager's frame around `window`, decorations included, as
// the X server has it now. wxGTK's own position turns into the client area's once any
// dialog has been shown (its cache of decoration sizes is then taken as known for every
// kind of window); the server's answer does not. The toolkit's rectangle while the window
// is not on screen.
wxRect frame_outline(wxTopLevelWindow& window);

// Asks for the frame to be at `outer`. wxGTK leaves out the move when it believes the frame
// is there already, and after the manager placed it that belief can be wrong.
void place_frame(wxTopLevelWindow& window, const wxRect& outer);

// Calls `seen` each time the X server tells that the frame's geometry changed. A size that
// wxGTK asked for itself reaches the server after wxGTK's size event, and no event follows
// when it does: the outline read in that event is the one before.
void watch_frame_geometry(wxTopLevelWindow& window, std::function<void()> seen);

// Whenever `window` becomes active, puts every modal dialog shown over it back on top. A
// dialog asked at start-up can come up before the window manager has taken the frame in,
// and the frame then comes up over it, its dialog hidden and waited for. A modal dialog
// that ends up outside the frame (centred on the frame as it was first mapped) is moved
// to the frame's middle whenever either of them is placed.
void keep_modal_dialogs_on_top(wxTopLevelWindow& window);

} // namespace quorvel

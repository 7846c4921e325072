#pragma once
#include <wx/dnd.h>

namespace quorvel {

class mw_canvas;

// The canvas's drop target: files dropped on the board become image blocks,
// centred on the drop point. The canvas window owns it once installed.
class mw_dnd_file : public wxFileDropTarget {
public:
    explicit mw_dnd_file(mw_canvas* owner);

    // x, y in the canvas's client coordinates. The readable pictures come onto the
    // board as one step; the others are reported and skipped. The drop is always accepted.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

    mw_canvas* canvas = nullptr;
};

} // namespace quorvel

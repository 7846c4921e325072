#pragma once
#include <cstdint>

#include <wx/scrolwin.h>

#include "canvas/mw_canvas.h"

namespace quorvel {

// The canvas's scroll bars: a child window over the whole canvas that lets the
// board show through, turns scroll-bar events into moves of the canvas's view and
// hands the mouse on to the canvas. Its contents never scroll; the canvas
// redraws the board shifted instead.
class mw_canvas::canvas_scroller : public wxScrolledWindow {
public:
    explicit canvas_scroller(mw_canvas* owner);

    // The keyboard belongs to the canvas: a press that focuses the canvas must not land here.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The view's origin a scroll event of this type leads to from current: a line is
    // 16 pixels, a page the view's size, the other events carry their position. The
    // result stays within 0 ... last, where last shows the zoomed board's far edge.
    static std::int64_t scrolled_offset(wxEventType type, std::int64_t current, int position, std::int64_t last,
                                        std::int64_t page);

    mw_canvas* canvas = nullptr;

private:
    void on_scroll(wxScrollWinEvent& event);
    void on_motion(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_middle_down(wxMouseEvent& event);
    void on_middle_up(wxMouseEvent& event);
    void on_leave(wxMouseEvent& event);
    void on_consumed_mouse(wxMouseEvent& event);
    void on_double_click(wxMouseEvent& event);
    void on_wheel(wxMouseEvent& event);
    void on_erase_background(wxEraseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

#include "canvas/canvas_scroller.h"

#include <algorithm>

#include "platform/classic_scroll_bars.h"

namespace quorvel {

namespace {

// A page step is a fixed distance, whatever the size of the view.
constexpr int page_step = 64;

} // namespace

wxBEGIN_EVENT_TABLE(mw_canvas::canvas_scroller, wxScrolledWindow)
    EVT_SCROLLWIN_TOP(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_BOTTOM(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_LINEUP(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_LINEDOWN(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_PAGEUP(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_PAGEDOWN(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_THUMBTRACK(mw_canvas::canvas_scroller::on_scroll)
    EVT_SCROLLWIN_THUMBRELEASE(mw_canvas::canvas_scroller::on_scroll)
    EVT_MOTION(mw_canvas::canvas_scroller::on_motion)
    EVT_RIGHT_DOWN(mw_canvas::canvas_scroller::on_right_down)
    EVT_RIGHT_UP(mw_canvas::canvas_scroller::on_consumed_mouse)
    EVT_LEFT_DOWN(mw_canvas::canvas_scroller::on_left_down)
    EVT_LEFT_UP(mw_canvas::canvas_scroller::on_left_up)
    EVT_MIDDLE_DOWN(mw_canvas::canvas_scroller::on_middle_down)
    EVT_MIDDLE_UP(mw_canvas::canvas_scroller::on_consumed_mouse)
    EVT_LEFT_DCLICK(mw_canvas::canvas_scroller::on_double_click)
    EVT_MOUSEWHEEL(mw_canvas::canvas_scroller::on_wheel)
    EVT_ERASE_BACKGROUND(mw_canvas::canvas_scroller::on_erase_background)
wxEND_EVENT_TABLE()

mw_canvas::canvas_scroller::canvas_scroller(mw_canvas* owner) : canvas(owner)
{
    // Created here rather than by the base constructor: while the window joins the
    // canvas, the canvas asks whether it takes the focus, and only a finished
    // object answers with AcceptsFocus below.
    // wxHSCROLL and wxVSCROLL give the window its bars under GTK; Windows makes them on demand.
    Create(owner, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
           wxHSCROLL | wxVSCROLL | wxCLIP_SIBLINGS | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW | wxALWAYS_SHOW_SB,
           "panel");
    platform::use_classic_scroll_bars(this);
}

int mw_canvas::canvas_scroller::scrolled_offset(wxEventType type, int current, int position, int last)
{
    int offset = position;
    if (type == wxEVT_SCROLLWIN_LINEUP)
        offset = current - 1;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        offset = current + 1;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        offset = current - page_step;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        offset = current + page_step;
    // Steps past either end would slide the board off while the bar stays put.
    return std::clamp(offset, 0, std::max(0, last));
}

void mw_canvas::canvas_scroller::on_scroll(wxScrollWinEvent& event)
{
    const int orientation = event.GetOrientation();
    const bool horizontal = orientation == wxHORIZONTAL;
    const wxSize view = GetClientSize();
    const int range = horizontal ? canvas->scroll_range_x : canvas->scroll_range_y;
    const int last = range - (horizontal ? view.GetWidth() : view.GetHeight());
    int& offset = horizontal ? canvas->scroll_x : canvas->scroll_y;
    offset = scrolled_offset(event.GetEventType(), offset, event.GetPosition(), last);
    SetScrollPos(orientation, offset, true);
    // Not skipped: the window's own scrolling would move pixels the canvas redraws anyway.
    canvas->compose();
}

void mw_canvas::canvas_scroller::on_motion(wxMouseEvent& event)
{
    canvas->on_motion(event);
}

void mw_canvas::canvas_scroller::on_right_down(wxMouseEvent& event)
{
    canvas->on_right_down(event);
}

void mw_canvas::canvas_scroller::on_left_down(wxMouseEvent& event)
{
    canvas->on_left_down(event);
}

void mw_canvas::canvas_scroller::on_left_up(wxMouseEvent& event)
{
    canvas->on_left_up(event);
}

void mw_canvas::canvas_scroller::on_middle_down(wxMouseEvent& event)
{
    canvas->on_middle_down(event);
}

void mw_canvas::canvas_scroller::on_consumed_mouse(wxMouseEvent&)
{
}

void mw_canvas::canvas_scroller::on_double_click(wxMouseEvent& event)
{
    canvas->on_double_click(event);
}

void mw_canvas::canvas_scroller::on_wheel(wxMouseEvent& event)
{
    // GTK sends the wheel to the window under the pointer, which is this one, not
    // to the focused canvas; unhandled here it would scroll instead of restyling.
    canvas->on_wheel(event);
}

void mw_canvas::canvas_scroller::on_erase_background(wxEraseEvent&)
{
    // The canvas's picture shows through; erasing would cover it.
}

} // namespace quorvel

#include "canvas/canvas_scroller.h"

#include <algorithm>

#include "platform/classic_scroll_bars.h"

namespace quorvel {

namespace {

// A click on a bar's arrow moves this many screen pixels; a page is the view's size.
constexpr std::int64_t line_step = 16;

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
    EVT_MIDDLE_UP(mw_canvas::canvas_scroller::on_middle_up)
    EVT_LEAVE_WINDOW(mw_canvas::canvas_scroller::on_leave)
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
    platform::page_on_trough_click();
}

std::int64_t mw_canvas::canvas_scroller::scrolled_offset(wxEventType type, std::int64_t current, int position,
                                                        std::int64_t last, std::int64_t page)
{
    std::int64_t offset = position;
    if (type == wxEVT_SCROLLWIN_LINEUP)
        offset = current - line_step;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        offset = current + line_step;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        offset = current - page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        offset = current + page;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        offset = last;
    else if (type == wxEVT_SCROLLWIN_TOP)
        offset = 0;
    // Steps past either end would slide the board off while the bar stays put.
    return std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(0, last));
}

void mw_canvas::canvas_scroller::on_scroll(wxScrollWinEvent& event)
{
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    const view_geometry& g = canvas->geometry();
    const std::int64_t current = std::max<std::int64_t>(0, horizontal ? g.origin_x() : g.origin_y());
    const std::int64_t last = horizontal ? g.last_origin_x() : g.last_origin_y();
    const std::int64_t page = horizontal ? g.view_width() : g.view_height();
    const std::int64_t offset = scrolled_offset(event.GetEventType(), current, event.GetPosition(), last, page);
    // Not skipped: the window's own scrolling would move pixels the canvas redraws anyway.
    if (horizontal)
        canvas->scroll_view_to(offset, g.origin_y());
    else
        canvas->scroll_view_to(g.origin_x(), offset);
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

void mw_canvas::canvas_scroller::on_middle_up(wxMouseEvent& event)
{
    canvas->on_middle_up(event);
}

void mw_canvas::canvas_scroller::on_leave(wxMouseEvent& event)
{
    canvas->on_leave(event);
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

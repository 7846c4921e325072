// The canvas's mouse, wheel, keyboard and size handling: each turns into a request
// to the board's editing path, which tells the frame, which has the canvas redrawn,
// or into a move of the view, which the canvas shows itself.
#include "canvas/mw_canvas.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/region.h>
#include <wx/settings.h>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "canvas/canvas_menu_ids.h"
#include "canvas/view_notices.h"
#include "elements/image_block_list.h"
#include "view/wheel_use.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_canvas, wxPanel)
    EVT_MOTION(mw_canvas::on_motion)
    EVT_RIGHT_DOWN(mw_canvas::on_right_down)
    EVT_RIGHT_UP(mw_canvas::on_consumed_mouse)
    EVT_LEFT_DOWN(mw_canvas::on_left_down)
    EVT_LEFT_UP(mw_canvas::on_left_up)
    EVT_MIDDLE_DOWN(mw_canvas::on_middle_down)
    EVT_MIDDLE_UP(mw_canvas::on_middle_up)
    EVT_MOUSEWHEEL(mw_canvas::on_wheel)
    EVT_LEFT_DCLICK(mw_canvas::on_double_click)
    EVT_MOUSE_CAPTURE_LOST(mw_canvas::on_capture_lost)
    EVT_SIZE(mw_canvas::on_size)
    EVT_PAINT(mw_canvas::on_paint)
    EVT_CHAR(mw_canvas::on_char)
    EVT_KEY_DOWN(mw_canvas::on_key_down)
    EVT_KEY_UP(mw_canvas::on_key_up)
    EVT_ERASE_BACKGROUND(mw_canvas::on_erase_background)
    // Insert Image here asks for a file, which is the frame's to do: that command goes on to it.
    EVT_MENU(id_insert_text_here, mw_canvas::on_insert_text_here)
    EVT_MENU(id_prioritize_image, mw_canvas::on_prioritize)
    EVT_MENU(id_delete_selection, mw_canvas::on_delete)
    EVT_MENU(id_use_original_size, mw_canvas::on_use_original_size)
wxEND_EVENT_TABLE()

namespace {

// One notch of the wheel, and one press of an arrow key, scroll this many screen pixels.
constexpr int wheel_scroll_step = 48;
constexpr int key_scroll_step = 32;

platform::pointer_shape shape_for_handle(block_handle handle)
{
    switch (handle) {
    case block_handle::left:
    case block_handle::right:
        return platform::pointer_shape::resize_across;
    case block_handle::top:
    case block_handle::bottom:
        return platform::pointer_shape::resize_up_down;
    case block_handle::top_left:
    case block_handle::bottom_right:
        return platform::pointer_shape::resize_falling;
    case block_handle::top_right:
    case block_handle::bottom_left:
        return platform::pointer_shape::resize_rising;
    default:
        return platform::pointer_shape::arrow;
    }
}

wxStockCursor stock_equivalent(platform::pointer_shape shape)
{
    switch (shape) {
    case platform::pointer_shape::resize_across:
        return wxCURSOR_SIZEWE;
    case platform::pointer_shape::resize_up_down:
        return wxCURSOR_SIZENS;
    case platform::pointer_shape::resize_falling:
        return wxCURSOR_SIZENWSE;
    case platform::pointer_shape::resize_rising:
        return wxCURSOR_SIZENESW;
    case platform::pointer_shape::grab:
    case platform::pointer_shape::grabbing:
        return wxCURSOR_HAND;
    case platform::pointer_shape::arrow:
        break;
    }
    return wxCURSOR_ARROW;
}

// The strip the scroll bars take along the right and bottom edges.
int scroll_bar_width(const wxWindow* window)
{
    int width = wxSystemSettings::GetMetric(wxSYS_HTHUMB_X, window);
    if (width <= 0)
        width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
    return width > 0 ? width : 16;
}

} // namespace

void mw_canvas::show_pointer(platform::pointer_shape shape)
{
    // Moves come in quickly; a cursor is only made when the shape changes.
    if (shape == shown_shape_ && shown_cursor != wxCURSOR_NONE)
        return;
    shown_shape_ = shape;
    shown_cursor = stock_equivalent(shape);
    SetCursor(platform::pointer_for(shape));
}

void mw_canvas::capture()
{
    // One capture per press: a second press without a release must not stack another.
    if (!HasCapture())
        CaptureMouse();
    mouse_captured = true;
}

void mw_canvas::release_capture()
{
    if (mouse_captured) {
        if (HasCapture())
            ReleaseMouse();
        mouse_captured = false;
    }
}

void mw_canvas::start_pan(const wxPoint& client)
{
    panning = true;
    pan_from_ = client;
    show_pointer(platform::pointer_shape::grabbing);
}

void mw_canvas::end_pan()
{
    panning = false;
    show_pointer(space_held_ ? platform::pointer_shape::grab : platform::pointer_shape::arrow);
}

void mw_canvas::on_left_down(wxMouseEvent& event)
{
    capture();
    SetFocus();
    const wxPoint client = event.GetPosition();
    if (space_held_) {
        start_pan(client);
        return;
    }
    // Every press starts its own gesture.
    end_left_drag();
    press(client, board_point(client), event.ShiftDown() || event.ControlDown());
}

void mw_canvas::press(const wxPoint& client, const wxPoint& p, bool adding)
{
    const item_id under = board().item_at(p.x, p.y);
    // A caption lies above every picture and its handles; else the handles of the one
    // selected picture win over a picture lying above them. The resize band is measured
    // on screen, so it is as wide at every zoom.
    if (!adding && !board().caption(under)) {
        if (const item_id owner = handle_owner(under)) {
            const block_handle handle = handle_of(*board().picture(owner), client);
            if (handle != block_handle::none) {
                edits.select(owner);
                resize_ = std::make_unique<resize_gesture>(edits, owner, handle);
                return;
            }
        }
    }
    if (!under) {
        if (!adding)
            edits.deselect_all();
        band_ = std::make_unique<rubber_band>(p.x, p.y, adding ? edits.selection() : item_selection{});
        return;
    }
    if (adding) {
        item_selection chosen = edits.selection();
        chosen.toggle(under);
        edits.select(chosen);
        if (!chosen.contains(under))
            return;
    } else if (!edits.selection().contains(under)) {
        edits.select(under);
    }
    move_ = std::make_unique<move_gesture>(edits, p.x, p.y);
}

void mw_canvas::on_motion(wxMouseEvent& event)
{
    const wxPoint client = event.GetPosition();
    if (panning) {
        const wxPoint from = pan_from_;
        pan_from_ = client;
        scroll_view_by(from.x - client.x, from.y - client.y);
        return;
    }
    const wxPoint p = board_point(client);
    if (view_notices_)
        view_notices_->pointer_moved(true, geometry_.board_x(client.x), geometry_.board_y(client.y));
    if (space_held_)
        show_pointer(platform::pointer_shape::grab);
    else
        show_pointer(shape_for_handle(resize_ ? resize_->handle() : handle_at(client)));

    if (resize_) {
        resize_->to(edits, p.x, p.y, !event.ShiftDown());
    } else if (move_) {
        move_->to(edits, p.x, p.y);
    } else if (band_) {
        band_->to(edits, p.x, p.y);
        // The band moves whether or not the selection changed.
        refresh_view();
    }
}

void mw_canvas::on_left_up(wxMouseEvent&)
{
    if (panning)
        end_pan();
    release_capture();
    end_left_drag();
}

void mw_canvas::on_capture_lost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag or resize ends as if released here.
    mouse_captured = false;
    if (panning)
        end_pan();
    end_left_drag();
}

void mw_canvas::end_left_drag()
{
    if (move_)
        move_->end(edits);
    if (resize_)
        resize_->end(edits);
    move_.reset();
    resize_.reset();
    if (band_) {
        band_.reset();
        refresh_view();
    }
}

void mw_canvas::on_right_down(wxMouseEvent& event)
{
    SetFocus();
    // The mouse stays captured until the left release.
    end_left_drag();

    const wxPoint p = board_point(event.GetPosition());
    std::unique_ptr<wxMenu> menu = make_context_menu(p.x, p.y);
    if (menu_presenter)
        menu_presenter(*menu, event.GetPosition());
    else
        PopupMenu(menu.get(), event.GetPosition());
}

void mw_canvas::on_middle_down(wxMouseEvent& event)
{
    SetFocus();
    if (move_ || resize_)
        return;
    capture();
    start_pan(event.GetPosition());
}

void mw_canvas::on_middle_up(wxMouseEvent&)
{
    if (!panning)
        return;
    end_pan();
    release_capture();
}

void mw_canvas::on_consumed_mouse(wxMouseEvent&)
{
}

void mw_canvas::on_leave(wxMouseEvent& event)
{
    if (view_notices_ && !mouse_captured)
        view_notices_->pointer_moved(false, 0, 0);
    event.Skip();
}

void mw_canvas::on_wheel(wxMouseEvent& event)
{
    const wxPoint client = event.GetPosition();
    const bool sideways = event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL;
    const int rotation = event.GetWheelRotation();
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const std::int64_t bx = geometry_.board_x(client.x), by = geometry_.board_y(client.y);
    switch (choose_wheel_use(board(), !edits.selection().empty(), bx, by, handle_at(client) != block_handle::none,
                             event.ControlDown(), event.ShiftDown(), sideways)) {
    case wheel_use::restyle: {
        // The kind under the pointer, when one of that kind is selected; else the selection's.
        const wxPoint p = board_point(client);
        const item_id under = board().item_at(p.x, p.y);
        if (board().caption(under) && edits.selection().contains(under))
            edits.turn_wheel(rotation, event.ShiftDown(), item_kind::caption);
        else if (board().picture(under) && edits.selection().contains(under))
            edits.turn_wheel(rotation, event.ShiftDown(), item_kind::picture);
        else
            edits.turn_wheel(rotation, event.ShiftDown());
        break;
    }
    case wheel_use::zoom: {
        zoom_rotation_ += rotation;
        zoom_ratio zoom = geometry_.zoom();
        for (; zoom_rotation_ >= delta; zoom_rotation_ -= delta)
            zoom = zoom_in_step(zoom);
        for (; zoom_rotation_ <= -delta; zoom_rotation_ += delta)
            zoom = zoom_out_step(zoom);
        if (zoom != geometry_.zoom())
            zoom_about(zoom, client);
        break;
    }
    case wheel_use::scroll_down:
        scroll_view_by(0, -std::int64_t(rotation) * wheel_scroll_step / delta);
        break;
    case wheel_use::scroll_across:
        // A sideways wheel turns positive to the right; Shift with the wheel turned down goes right.
        scroll_view_by((sideways ? rotation : -rotation) * std::int64_t(wheel_scroll_step) / delta, 0);
        break;
    }
}

void mw_canvas::on_double_click(wxMouseEvent&)
{
    edits.bring_selection_to_front();
}

void mw_canvas::on_size(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    if (!initialised || size.GetWidth() == 0 || size.GetHeight() == 0) {
        event.Skip();
        return;
    }
    // The board point at the view's centre stays there, unless the view is still placed
    // as the board was first shown: the window's first sizes are only its layout.
    lay_out_view();
    view_.forget_screen();
    view_moved();
}

void mw_canvas::lay_out_view()
{
    const wxSize client = GetClientSize();
    if (!initialised || client.GetWidth() <= 0 || client.GetHeight() <= 0)
        return;
    const int strip = scroll_bar_width(this);
    // The bars change the view's size, and that a placed board's zoom: a round or two settles both.
    for (int round = 0; round < 3; ++round) {
        place_view();
        bars_ = scroll_bars_needed(geometry_.zoomed_width(), geometry_.zoomed_height(), client.GetWidth(),
                                   client.GetHeight(), strip);
        const int width = std::max(1, client.GetWidth() - (bars_.down ? strip : 0));
        const int height = std::max(1, client.GetHeight() - (bars_.across ? strip : 0));
        if (width == surface.width && height == surface.height && width == geometry_.view_width()
            && height == geometry_.view_height())
            return;
        if (width != surface.width || height != surface.height)
            surface.bind(this, width, height);
        geometry_.set_view(surface.width, surface.height);
        view_.forget_screen();
    }
    place_view();
}

void mw_canvas::on_paint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // The view is composed only once on screen; the first paint may come before it is.
    bring_up_to_date();
    std::vector<wxRect> parts;
    for (wxRegionIterator part(GetUpdateRegion()); part; ++part)
        parts.push_back(part.GetRect());
    surface.show_parts(dc, parts);
}

void mw_canvas::on_key_down(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_SPACE && event.GetModifiers() == wxMOD_NONE) {
        if (!space_held_) {
            space_held_ = true;
            if (!panning && !move_ && !resize_)
                show_pointer(platform::pointer_shape::grab);
        }
        return;
    }
    // With nothing selected the arrows and the page keys move the view.
    if (event.GetModifiers() == wxMOD_NONE && edits.selection().empty()) {
        const std::int64_t page = geometry_.view_height();
        switch (code) {
        case WXK_LEFT:
            scroll_view_by(-key_scroll_step, 0);
            return;
        case WXK_RIGHT:
            scroll_view_by(key_scroll_step, 0);
            return;
        case WXK_UP:
            scroll_view_by(0, -key_scroll_step);
            return;
        case WXK_DOWN:
            scroll_view_by(0, key_scroll_step);
            return;
        case WXK_PAGEUP:
            scroll_view_by(0, -page);
            return;
        case WXK_PAGEDOWN:
            scroll_view_by(0, page);
            return;
        case WXK_HOME:
            scroll_view_to(geometry_.origin_x(), 0);
            return;
        case WXK_END:
            scroll_view_to(geometry_.origin_x(), geometry_.last_origin_y());
            return;
        default:
            break;
        }
    }
    event.Skip();
}

void mw_canvas::on_key_up(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE) {
        space_held_ = false;
        if (!panning)
            show_pointer(platform::pointer_shape::arrow);
        return;
    }
    event.Skip();
}

void mw_canvas::on_char(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE && !move_)
        edits.delete_selection();
    else if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
        edits.deselect_all();
    // The canvas takes every key, but Ctrl and Alt combinations are the menu's shortcuts:
    // consumed here they would never reach it.
    else if (event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT))
        event.Skip();
}

void mw_canvas::on_erase_background(wxEraseEvent&)
{
    // The next compose covers the window; erasing first would only flicker.
}

void mw_canvas::on_insert_text_here(wxCommandEvent&)
{
    insert_text(true);
}

void mw_canvas::on_prioritize(wxCommandEvent&)
{
    edits.bring_selection_to_front();
}

void mw_canvas::on_delete(wxCommandEvent&)
{
    edits.delete_selection();
}

void mw_canvas::on_use_original_size(wxCommandEvent&)
{
    edits.use_original_size();
}

} // namespace quorvel

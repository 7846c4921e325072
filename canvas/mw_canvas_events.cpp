// The canvas's mouse, wheel, keyboard and size handling: each turns into a request
// to the board's editing path, which tells the frame, which has the canvas redrawn.
#include "canvas/mw_canvas.h"

#include <wx/menu.h>
#include <wx/settings.h>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "canvas/canvas_menu_ids.h"
#include "elements/image_block_list.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_canvas, wxPanel)
    EVT_MOTION(mw_canvas::on_motion)
    EVT_RIGHT_DOWN(mw_canvas::on_right_down)
    EVT_RIGHT_UP(mw_canvas::on_consumed_mouse)
    EVT_LEFT_DOWN(mw_canvas::on_left_down)
    EVT_LEFT_UP(mw_canvas::on_left_up)
    EVT_MIDDLE_DOWN(mw_canvas::on_middle_down)
    EVT_MIDDLE_UP(mw_canvas::on_consumed_mouse)
    EVT_MOUSEWHEEL(mw_canvas::on_wheel)
    EVT_LEFT_DCLICK(mw_canvas::on_double_click)
    EVT_MOUSE_CAPTURE_LOST(mw_canvas::on_capture_lost)
    EVT_SIZE(mw_canvas::on_size)
    EVT_CHAR(mw_canvas::on_char)
    EVT_ERASE_BACKGROUND(mw_canvas::on_erase_background)
    // Insert Image here asks for a file, which is the frame's to do: that command goes on to it.
    EVT_MENU(id_insert_text_here, mw_canvas::on_insert_text_here)
    EVT_MENU(id_prioritize_image, mw_canvas::on_prioritize)
    EVT_MENU(id_delete_selection, mw_canvas::on_delete)
    EVT_MENU(id_use_original_size, mw_canvas::on_use_original_size)
wxEND_EVENT_TABLE()

namespace {

wxStockCursor cursor_for_handle(block_handle handle)
{
    switch (handle) {
    case block_handle::left:
    case block_handle::right:
        return wxCURSOR_SIZEWE;
    case block_handle::top:
    case block_handle::bottom:
        return wxCURSOR_SIZENS;
    case block_handle::top_left:
    case block_handle::bottom_right:
        return wxCURSOR_SIZENWSE;
    case block_handle::top_right:
    case block_handle::bottom_left:
        return wxCURSOR_SIZENESW;
    default:
        return wxCURSOR_ARROW;
    }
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

void mw_canvas::show_cursor_for_handle(block_handle handle)
{
    // Moves come in quickly; a cursor is only made when the shape changes.
    const wxStockCursor wanted = cursor_for_handle(handle);
    if (wanted == shown_cursor)
        return;
    shown_cursor = wanted;
    SetCursor(wxCursor(wanted));
}

void mw_canvas::on_left_down(wxMouseEvent& event)
{
    const wxPoint p = board_point(event.GetPosition());
    // One capture per press: a second press without a release must not stack another.
    if (!HasCapture())
        CaptureMouse();
    mouse_captured = true;
    SetFocus();

    const board_edits::press_result pressed = edits.press(p.x, p.y);
    dragging = pressed.dragging;
    resizing = pressed.resizing;
}

void mw_canvas::on_motion(wxMouseEvent& event)
{
    const wxPoint p = board_point(event.GetPosition());
    const image_block_list& pictures = *board().image_blocks;
    block_handle handle = block_handle::none;
    if (resizing)
        handle = pictures.resize_handle();
    else if (const image_block* picture = pictures.selected())
        handle = picture->hit_handle(p.x, p.y);
    show_cursor_for_handle(handle);

    if (resizing)
        edits.resize_to(p.x, p.y, !event.ShiftDown());
    else if (dragging)
        edits.drag_to(p.x, p.y);
}

void mw_canvas::on_left_up(wxMouseEvent&)
{
    if (mouse_captured) {
        if (HasCapture())
            ReleaseMouse();
        mouse_captured = false;
    }
    end_left_drag();
}

void mw_canvas::on_capture_lost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag or resize ends as if released here.
    mouse_captured = false;
    end_left_drag();
}

void mw_canvas::end_left_drag()
{
    dragging = false;
    resizing = false;
    edits.end_gesture();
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

void mw_canvas::on_middle_down(wxMouseEvent&)
{
    SetFocus();
}

void mw_canvas::on_consumed_mouse(wxMouseEvent&)
{
}

void mw_canvas::on_wheel(wxMouseEvent& event)
{
    // A sideways tilt or swipe is not a turn of the wheel.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
        return;
    edits.turn_wheel(event.GetWheelRotation(), event.ShiftDown());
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
    const int strip = scroll_bar_width(this);
    surface.bind(this, size.GetWidth() - strip, size.GetHeight() - strip);
    reset_view();
    compose();
}

void mw_canvas::on_char(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE && !dragging)
        edits.delete_selection();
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

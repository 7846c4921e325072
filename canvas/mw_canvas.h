#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <wx/cursor.h>
#include <wx/panel.h>

#include "canvas/window_surface.h"
#include "elements/block_handle.h"
#include "imaging/pixel_surface.h"

class wxMenu;

namespace quorvel {

class board_document;
class board_edits;
class board_fonts;
struct board_change;

// The board canvas: the board's window. It shows the board, turns the mouse and the
// keyboard into requests to the editing path, and redraws when told of a change.
// What needs no window (the items, composing, hit tests, the edits) lives in `board`.
class mw_canvas : public wxPanel {
public:
    class canvas_scroller;

    mw_canvas(wxWindow* parent, board_edits& edits, const board_fonts& fonts);

    // The surface and the drop target; composes the board.
    void initialise();
    // A caption as Insert Text makes it. at_pointer: centred on the mouse pointer,
    // otherwise on the middle of the view.
    void insert_text(bool at_pointer);

    // Rebuilds the surface and shows it.
    void compose();
    // Back to the board's top-left corner, with scroll ranges from the board size.
    void reset_view();
    // Shows a change of the board: a new size resets the view, then the board is composed.
    void show_change(const board_change& what);

    // The board point under a position in client coordinates.
    wxPoint board_point(const wxPoint& client) const;
    // Where a new item goes: under the mouse pointer, or in the middle of the view.
    wxPoint insertion_point(bool at_pointer) const;
    // The context menu for a right press at a board point.
    std::unique_ptr<wxMenu> make_context_menu(std::int32_t x, std::int32_t y) const;
    // Shows the context menu at a client position. Empty: the ordinary pop-up;
    // tests put their own here, as a pop-up menu waits for the user.
    std::function<void(wxMenu& menu, const wxPoint& at)> menu_presenter;
    // The pointer shape the last pointer move chose.
    wxStockCursor cursor_shape() const { return shown_cursor; }

    const board_document& board() const;

    board_edits& edits;
    const board_fonts& fonts;

    // The scroll-bar window over the whole canvas; a child window, so the canvas owns it.
    canvas_scroller* scroller = nullptr;
    bool initialised = false;
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
    std::int32_t scroll_range_x = 0;
    std::int32_t scroll_range_y = 0;
    window_surface surface;
    bool mouse_captured = false;
    bool dragging = false;
    bool resizing = false;

private:
    void show_scroll_ranges();
    void show_cursor_for_handle(block_handle handle);
    // What a left release and a lost capture share.
    void end_left_drag();

    void on_motion(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_middle_down(wxMouseEvent& event);
    void on_consumed_mouse(wxMouseEvent& event);
    void on_wheel(wxMouseEvent& event);
    void on_double_click(wxMouseEvent& event);
    void on_capture_lost(wxMouseCaptureLostEvent& event);
    void on_size(wxSizeEvent& event);
    void on_char(wxKeyEvent& event);
    void on_erase_background(wxEraseEvent& event);
    void on_insert_text_here(wxCommandEvent& event);
    void on_prioritize(wxCommandEvent& event);
    void on_delete(wxCommandEvent& event);
    void on_use_original_size(wxCommandEvent& event);

    wxStockCursor shown_cursor = wxCURSOR_NONE;

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

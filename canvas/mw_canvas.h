#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/cursor.h>
#include <wx/panel.h>

#include "view/move_gesture.h"
#include "view/resize_gesture.h"
#include "view/rubber_band.h"
#include "canvas/window_surface.h"
#include "elements/block_handle.h"
#include "imaging/pixel_surface.h"
#include "platform/pointer_shapes.h"
#include "view/board_view.h"
#include "view/view_geometry.h"

class wxMenu;

namespace quorvel {

class board_document;
class board_edits;
class board_fonts;
class image_block;
class view_notices;
struct board_change;

// The board canvas: the board's window. It shows the board at a zoom and scroll position,
// turns the mouse and the keyboard into requests to the editing path or into moves of
// the view, and redraws what a change touched when told of it. What needs no window (the
// view's arithmetic, composing, hit tests, the edits) lives in `view` and `board`.
class mw_canvas : public wxPanel {
public:
    class canvas_scroller;

    mw_canvas(wxWindow* parent, board_edits& edits, const board_fonts& fonts);

    // The surface and the drop target; shows the board.
    void initialise();
    // A caption as Insert Text makes it. at_pointer: centred on the mouse pointer,
    // otherwise on the middle of the view.
    void insert_text(bool at_pointer);

    // Brings the screen up to date with the board and shows all of it.
    void compose();
    // 100 % with the board's top-left corner in view (centred where it fits). Like the
    // placement a new board gets, it holds while the window lays itself out, until
    // the user moves the view.
    void reset_view();
    // Shows a change of the board: a board put in place is shown whole or at 100 %.
    void show_change(const board_change& what);

    // The zoom commands: a step in or out about the view's centre, the whole board, 100 %.
    void zoom_in();
    void zoom_out();
    void zoom_to_fit();
    void zoom_to_actual_size();
    // A zoom keeping the board point under a client position in place.
    void zoom_about(zoom_ratio zoom, const wxPoint& client);
    // Moves the view by screen pixels; `scroll_view_to` puts the view's left and top
    // edges on zoomed pixels x and y (within the scroll limits).
    void scroll_view_by(std::int64_t dx, std::int64_t dy);
    void scroll_view_to(std::int64_t x, std::int64_t y);
    const view_geometry& geometry() const { return geometry_; }
    // Who hears of zoom, scrolling and the pointer (the frame's status bar); may be none.
    void set_view_notices(view_notices* notices) { view_notices_ = notices; }

    // The board point under a position in client coordinates (the pixel under its centre).
    wxPoint board_point(const wxPoint& client) const;
    // Where a new item goes: under the mouse pointer, or in the middle of the view.
    wxPoint insertion_point(bool at_pointer) const;
    // The context menu for a right press at a board point.
    std::unique_ptr<wxMenu> make_context_menu(std::int32_t x, std::int32_t y) const;
    // Shows the context menu at a client position. Empty: the ordinary pop-up;
    // tests put their own here, as a pop-up menu waits for the user.
    std::function<void(wxMenu& menu, const wxPoint& at)> menu_presenter;
    // The pointer shape the last pointer move chose, as its stock equivalent.
    wxStockCursor cursor_shape() const { return shown_cursor; }
    // The selection's frames and handles, and a rubber band, as the screen shows them.
    const screen_marks& marks() const { return view_.marks(); }
    // A gesture of the left button under way: a drag of the selected items, a resize of
    // a picture, a rubber band.
    bool dragging() const { return move_ != nullptr; }
    bool resizing() const { return resize_ != nullptr; }
    bool banding() const { return band_ != nullptr; }
    // The handle a resize under way drags; none without one.
    block_handle resize_handle() const { return resize_ ? resize_->handle() : block_handle::none; }

    const board_document& board() const;

    board_edits& edits;
    const board_fonts& fonts;

    // The scroll-bar window over the whole canvas; a child window, so the canvas owns it.
    canvas_scroller* scroller = nullptr;
    bool initialised = false;
    window_surface surface;
    bool mouse_captured = false;
    // The view follows the pointer (middle button, or Space with the left button).
    bool panning = false;

private:
    // Brings the screen's pixels up to date with the board; the screen rectangles that changed.
    std::vector<view_rect> bring_up_to_date();
    // Brings the screen up to date and paints what changed.
    void refresh_view();
    // After a change of the view: the scroll bars, the screen and the status follow.
    void view_moved();
    // The scroll bars the zoomed board needs in the window, and the view's size beside them.
    void lay_out_view();
    void show_scroll_bars();
    void show_pointer(platform::pointer_shape shape);
    // The resize handle of a picture, or of the one selected picture, under a client
    // position, measured on screen.
    block_handle handle_of(const image_block& picture, const wxPoint& client) const;
    block_handle handle_at(const wxPoint& client) const;
    // The picture whose handles a press at the client position may grab: the one
    // selected picture, else the picture under the point.
    item_id handle_owner(item_id under) const;
    // A left press at a board point: a resize, a drag, a change of the selection or a band.
    void press(const wxPoint& client, const wxPoint& p, bool adding);
    wxPoint view_centre() const;
    // What a left release and a lost capture share.
    void end_left_drag();
    void start_pan(const wxPoint& client);
    void end_pan();
    void capture();
    void release_capture();

    void on_motion(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_middle_down(wxMouseEvent& event);
    void on_middle_up(wxMouseEvent& event);
    void on_consumed_mouse(wxMouseEvent& event);
    void on_leave(wxMouseEvent& event);
    void on_wheel(wxMouseEvent& event);
    void on_double_click(wxMouseEvent& event);
    void on_capture_lost(wxMouseCaptureLostEvent& event);
    void on_size(wxSizeEvent& event);
    void on_paint(wxPaintEvent& event);
    void on_char(wxKeyEvent& event);
    void on_key_down(wxKeyEvent& event);
    void on_key_up(wxKeyEvent& event);
    void on_erase_background(wxEraseEvent& event);
    void on_insert_text_here(wxCommandEvent& event);
    void on_prioritize(wxCommandEvent& event);
    void on_delete(wxCommandEvent& event);
    void on_use_original_size(wxCommandEvent& event);

    // How the view was first placed: kept through size changes until the user moves the view.
    enum class placement { by_user, top_left, whole };
    // The view placed as `placement_` says, unless the user has placed it.
    void place_view();
    // A move of the view the user asked for: it is no longer placed for them.
    void user_placed() { placement_ = placement::by_user; }

    view_geometry geometry_;
    scroll_bars bars_;
    placement placement_ = placement::top_left;
    board_view view_;
    view_notices* view_notices_ = nullptr;
    wxStockCursor shown_cursor = wxCURSOR_NONE;
    platform::pointer_shape shown_shape_ = platform::pointer_shape::arrow;
    bool space_held_ = false;
    wxPoint pan_from_;
    // Wheel rotation not yet a whole step (fine-grained wheels and touchpads).
    int zoom_rotation_ = 0;
    std::unique_ptr<move_gesture> move_;
    std::unique_ptr<resize_gesture> resize_;
    std::unique_ptr<rubber_band> band_;

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

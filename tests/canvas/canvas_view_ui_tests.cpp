// The canvas's view inside a real main frame: zoom, fit, panning, keyboard scrolling,
// the resize band at every zoom, the scroll bars and the status bar.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/menu_ids.h"
#include "app/mw_application.h"
#include "canvas/canvas_items.h"
#include "canvas/canvas_scroller.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "support/frame_fixture.h"
#include "support/mouse_events.h"
#include "support/test_support.h"
#include "support/ui_settle.h"
#include "view/board_view.h"
#include "view/view_scaler.h"

namespace quorvel {
namespace {

using testing::choose;
using testing::chosen;
using testing::place_picture;
using testing::rect_of;
using testing::rectangle;
using testing::settle;

class canvas_view_ui : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_shown_frame(wxRect(0, 0, 1100, 850)));
        canvas = frame->canvas;
        ASSERT_NE(nullptr, canvas);
    }

    void big_board(std::int32_t width = 3000, std::int32_t height = 2000)
    {
        frame->board.board_width = width;
        frame->board.board_height = height;
        canvas->reset_view();
    }

    image_block& add_picture(rectangle at)
    {
        return place_picture(frame->board, work, at.right - at.left, at.bottom - at.top, at, 0x336699);
    }

    void mouse(wxEventType type, int x, int y, int modifiers = wxMOD_NONE, int rotation = 0)
    {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    void key(wxEventType type, int code)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    void menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // The screen point where a board point's pixel begins.
    wxPoint on_screen(std::int64_t x, std::int64_t y) const
    {
        const view_geometry& g = canvas->geometry();
        return wxPoint(int(g.screen_x(x)), int(g.screen_y(y)));
    }

    wxString status(int field) const { return frame->GetStatusBar()->GetStatusText(field); }

    mw_canvas* canvas = nullptr;
};

// A press at a screen distance from the selected picture's right edge, at each zoom: the
// band reaches 5 screen pixels either side whatever the zoom; inside it and past the band
// the press drags, outside the picture it grabs nothing.
TEST_F(canvas_view_ui, the_resize_band_is_five_screen_pixels_at_every_zoom)
{
    big_board(4000, 3000);
    const rectangle placed{1000, 800, 1400, 1100};
    image_block& picture = add_picture(placed);
    enum outcome { resizes, drags, nothing };
    const struct {
        zoom_ratio zoom;
        int off;  // screen pixels right of the right edge's column
        outcome expected;
    } cases[] = {
        {{1, 4}, 0, resizes}, {{1, 4}, 5, resizes}, {{1, 4}, 6, nothing}, {{1, 4}, -5, resizes}, {{1, 4}, -7, drags},
        {{1, 1}, 5, resizes}, {{1, 1}, 6, nothing}, {{1, 1}, -5, resizes}, {{1, 1}, -6, drags},
        {{4, 1}, 5, resizes}, {{4, 1}, 6, nothing}, {{4, 1}, -5, resizes}, {{4, 1}, -6, drags},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom.screen) + "/" + std::to_string(c.zoom.board) + " at "
                     + std::to_string(c.off));
        choose(frame->edits, picture);
        canvas->zoom_about(c.zoom, wxPoint(0, 0));
        // The picture's right edge in the middle of the view.
        const view_geometry& g = canvas->geometry();
        canvas->scroll_view_to(g.screen_x(placed.right) + g.origin_x() - g.view_width() / 2,
                               g.screen_y((placed.top + placed.bottom) / 2) + g.origin_y() - g.view_height() / 2);
        const wxPoint edge = on_screen(placed.right, (placed.top + placed.bottom) / 2);
        mouse(wxEVT_LEFT_DOWN, edge.x + c.off, edge.y);
        EXPECT_EQ(c.expected == resizes, canvas->resizing());
        if (c.expected != nothing) {
            EXPECT_EQ(c.expected == drags, canvas->dragging());
        }
        mouse(wxEVT_LEFT_UP, edge.x + c.off, edge.y);
        EXPECT_EQ(placed, rect_of(picture));
    }
}

// The pointer over each handle shows the matching shape, at a zoom other than 100 %.
TEST_F(canvas_view_ui, each_handle_shows_its_own_pointer)
{
    big_board();
    image_block& picture = add_picture({400, 300, 800, 600});
    choose(frame->edits, picture);
    canvas->zoom_about({1, 2}, wxPoint(0, 0));
    const struct {
        std::int64_t x, y;
        wxStockCursor shape;
    } cases[] = {
        {400, 300, wxCURSOR_SIZENWSE}, {800, 600, wxCURSOR_SIZENWSE}, {800, 300, wxCURSOR_SIZENESW},
        {400, 600, wxCURSOR_SIZENESW}, {600, 300, wxCURSOR_SIZENS},   {600, 600, wxCURSOR_SIZENS},
        {400, 450, wxCURSOR_SIZEWE},   {800, 450, wxCURSOR_SIZEWE},   {600, 450, wxCURSOR_ARROW},
    };
    canvas->compose();
    for (const auto& c : cases) {
        const wxPoint at = on_screen(c.x, c.y);
        mouse(wxEVT_MOTION, at.x, at.y);
        EXPECT_EQ(c.shape, canvas->cursor_shape()) << c.x << ", " << c.y;
    }
    // The handles are drawn on screen: white squares edged like the frame.
    ASSERT_EQ(1u, canvas->marks().frames.size());
    const selection_marks& marks = canvas->marks().frames[0];
    ASSERT_TRUE(marks.shown);
    EXPECT_TRUE(marks.handles);
    const pixel_surface s = canvas->surface.as_pixel_surface();
    const wxPoint corner = on_screen(800, 600);
    EXPECT_EQ(handle_fill, s.pixels[corner.x + 1 + s.width * (corner.y + 1)]);
}

TEST_F(canvas_view_ui, ctrl_wheel_zooms_about_the_pointer)
{
    big_board();
    // Far enough from the board's edges that the scroll limits leave the point in place.
    canvas->scroll_view_to(1000, 600);
    const wxPoint pointer(300, 200);
    const wxPoint before = canvas->board_point(pointer);
    mouse(wxEVT_MOUSEWHEEL, pointer.x, pointer.y, wxMOD_CONTROL, 120);
    EXPECT_EQ((zoom_ratio{3, 2}), canvas->geometry().zoom());
    EXPECT_EQ(before, canvas->board_point(pointer));
    for (int i = 0; i < 3; ++i)
        mouse(wxEVT_MOUSEWHEEL, pointer.x, pointer.y, wxMOD_CONTROL, -120);
    EXPECT_EQ((zoom_ratio{1, 2}), canvas->geometry().zoom());
    // At 50 % a screen pixel covers two board pixels and shows the one under its centre.
    EXPECT_NEAR(before.x, canvas->board_point(pointer).x, 1);
    EXPECT_NEAR(before.y, canvas->board_point(pointer).y, 1);
    // Half a notch waits for the other half.
    mouse(wxEVT_MOUSEWHEEL, pointer.x, pointer.y, wxMOD_CONTROL, 60);
    EXPECT_EQ((zoom_ratio{1, 2}), canvas->geometry().zoom());
    mouse(wxEVT_MOUSEWHEEL, pointer.x, pointer.y, wxMOD_CONTROL, 60);
    EXPECT_EQ((zoom_ratio{2, 3}), canvas->geometry().zoom());
    EXPECT_FALSE(frame->modified());
}

TEST_F(canvas_view_ui, the_wheel_scrolls_over_empty_board_and_restyles_on_an_item)
{
    big_board();
    image_block& picture = add_picture({100, 100, 300, 300});
    mouse(wxEVT_MOUSEWHEEL, 200, 200, wxMOD_NONE, -120);
    EXPECT_EQ(48, canvas->geometry().origin_y());
    mouse(wxEVT_MOUSEWHEEL, 200, 200, wxMOD_SHIFT, -120);
    EXPECT_EQ(48, canvas->geometry().origin_x());
    EXPECT_FALSE(frame->modified());

    choose(frame->edits, picture);
    const wxPoint middle = on_screen(200, 200);
    const std::int32_t distance = picture.distance_scale();
    mouse(wxEVT_MOUSEWHEEL, middle.x, middle.y, wxMOD_NONE, distance < 8 ? 120 : -120);
    EXPECT_NE(distance, picture.distance_scale());
    EXPECT_EQ(48, canvas->geometry().origin_y());
    // Beside the item, the selection stays as it is and the view moves.
    const view_geometry& g = canvas->geometry();
    mouse(wxEVT_MOUSEWHEEL, g.view_width() - 5, g.view_height() - 5, wxMOD_NONE, -120);
    EXPECT_EQ(96, canvas->geometry().origin_y());
}

TEST_F(canvas_view_ui, the_zoom_menu_steps_fits_and_returns_to_100_percent)
{
    big_board(4000, 1000);
    menu(id_zoom_in);
    EXPECT_EQ((zoom_ratio{3, 2}), canvas->geometry().zoom());
    EXPECT_EQ(L"150%", status(4));
    menu(id_zoom_out);
    menu(id_zoom_out);
    EXPECT_EQ((zoom_ratio{2, 3}), canvas->geometry().zoom());
    menu(id_zoom_to_fit);
    const view_geometry& g = canvas->geometry();
    EXPECT_LE(g.zoomed_width(), g.view_width());
    EXPECT_LE(g.zoomed_height(), g.view_height());
    EXPECT_TRUE(g.zoom().reduces());
    EXPECT_EQ(0, g.visible_board().left);
    EXPECT_EQ(4000, g.visible_board().right);
    menu(id_zoom_actual_size);
    EXPECT_EQ((zoom_ratio{1, 1}), canvas->geometry().zoom());
    EXPECT_EQ(L"100%", status(4));
    EXPECT_EQ(L"4000 x 1000", status(3));
    EXPECT_FALSE(frame->modified());
}

TEST_F(canvas_view_ui, middle_button_and_space_drags_pan_the_view)
{
    big_board();
    canvas->scroll_view_to(500, 400);
    mouse(wxEVT_MIDDLE_DOWN, 300, 300);
    EXPECT_TRUE(canvas->panning);
    mouse(wxEVT_MOTION, 250, 280);
    mouse(wxEVT_MIDDLE_UP, 250, 280);
    EXPECT_FALSE(canvas->panning);
    EXPECT_EQ(550, canvas->geometry().origin_x());
    EXPECT_EQ(420, canvas->geometry().origin_y());

    // Space with the left button pans even over a picture, which stays where it is.
    image_block& picture = add_picture({800, 700, 1000, 900});
    const rectangle placed = rect_of(picture);
    key(wxEVT_KEY_DOWN, WXK_SPACE);
    const wxPoint over = on_screen(900, 800);
    mouse(wxEVT_LEFT_DOWN, over.x, over.y);
    EXPECT_TRUE(canvas->panning);
    EXPECT_EQ(wxCURSOR_HAND, canvas->cursor_shape());
    mouse(wxEVT_MOTION, over.x + 100, over.y + 10);
    mouse(wxEVT_LEFT_UP, over.x + 100, over.y + 10);
    key(wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_EQ(450, canvas->geometry().origin_x());
    EXPECT_EQ(410, canvas->geometry().origin_y());
    EXPECT_EQ(placed, rect_of(picture));
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(wxCURSOR_ARROW, canvas->cursor_shape());
}

TEST_F(canvas_view_ui, arrow_and_page_keys_scroll_when_nothing_is_selected)
{
    big_board();
    const std::int64_t page = canvas->geometry().view_height();
    const struct {
        int code;
        std::int64_t x, y;
    } steps[] = {
        {WXK_DOWN, 0, 32}, {WXK_RIGHT, 32, 32}, {WXK_PAGEDOWN, 32, 32 + page}, {WXK_UP, 32, page},
        {WXK_LEFT, 0, page}, {WXK_PAGEUP, 0, 0}, {WXK_LEFT, 0, 0},
    };
    for (const auto& s : steps) {
        key(wxEVT_KEY_DOWN, s.code);
        EXPECT_EQ(s.x, canvas->geometry().origin_x()) << s.code;
        EXPECT_EQ(s.y, canvas->geometry().origin_y()) << s.code;
        EXPECT_EQ(int(s.y), canvas->scroller->GetScrollPos(wxVERTICAL));
    }
    // With a selection the keys are left alone.
    choose(frame->edits, add_picture({10, 10, 60, 60}));
    key(wxEVT_KEY_DOWN, WXK_DOWN);
    EXPECT_EQ(0, canvas->geometry().origin_y());
}

// A board put in place is shown whole when it does not fit at 100 %, else at 100 %, centred.
TEST_F(canvas_view_ui, a_new_board_is_shown_whole_or_at_100_percent)
{
    const struct {
        std::int32_t width, height;
        bool fits;
    } cases[] = {{5000, 3000, false}, {300, 200, true}, {600, 9000, false}};
    for (const auto& c : cases) {
        board_document fresh;
        fresh.board_width = c.width;
        fresh.board_height = c.height;
        frame->edits.replace_board(fresh, true);
        const view_geometry& g = canvas->geometry();
        EXPECT_EQ(c.fits, g.zoom() == (zoom_ratio{1, 1})) << c.width;
        EXPECT_EQ((view_rect{0, 0, c.width, c.height}), g.visible_board()) << c.width;
        // The darker grey lies around the board.
        const pixel_surface s = canvas->surface.as_pixel_surface();
        if (g.origin_x() < 0) {
            EXPECT_EQ(board_view::surround, s.pixels[s.width * (s.height / 2)]);
        }
    }
}

// While the window lays itself out a board keeps the placement it was first shown with;
// once the user has moved the view, a new size keeps the board point at the centre.
TEST_F(canvas_view_ui, the_first_placement_holds_until_the_user_moves_the_view)
{
    board_document fresh;
    fresh.board_width = 5000;
    fresh.board_height = 3000;
    frame->edits.replace_board(fresh, true);
    const view_geometry& g = canvas->geometry();
    for (const wxSize size : {wxSize(900, 700), wxSize(1200, 900)}) {
        frame->SetSize(size);
        settle(frame);
        EXPECT_EQ((view_rect{0, 0, 5000, 3000}), g.visible_board()) << size.GetWidth();
        EXPECT_EQ(fitting_zoom(5000, 3000, g.view_width(), g.view_height()), g.zoom()) << size.GetWidth();
    }

    menu(id_zoom_actual_size);
    const wxPoint centre = canvas->board_point(wxPoint(g.view_width() / 2, g.view_height() / 2));
    frame->SetSize(wxSize(900, 700));
    settle(frame);
    EXPECT_EQ((zoom_ratio{1, 1}), g.zoom());
    const wxPoint after = canvas->board_point(wxPoint(g.view_width() / 2, g.view_height() / 2));
    EXPECT_NEAR(centre.x, after.x, 1);
    EXPECT_NEAR(centre.y, after.y, 1);
}

// The view shows exactly the board composed and scaled, however it got there.
TEST_F(canvas_view_ui, the_screen_equals_the_composed_board_scaled)
{
    big_board(2000, 1500);
    image_block& picture = add_picture({300, 200, 900, 700});
    choose(frame->edits, picture);
    menu(id_zoom_out);
    mouse(wxEVT_MOUSEWHEEL, 200, 150, wxMOD_CONTROL, -120);
    const wxPoint middle = on_screen(600, 450);
    mouse(wxEVT_LEFT_DOWN, middle.x, middle.y);
    mouse(wxEVT_MOTION, middle.x + 17, middle.y + 9);
    mouse(wxEVT_LEFT_UP, middle.x + 17, middle.y + 9);
    frame->edits.deselect_all();
    canvas->compose();

    std::vector<std::uint32_t> board_words(std::size_t(2000) * 1500);
    pixel_surface whole{board_words.data(), 2000, 1500};
    frame->board.compose(whole, 0, 0, selection_frames::hidden);
    const pixel_surface shown = canvas->surface.as_pixel_surface();
    std::vector<std::uint32_t> expected(std::size_t(shown.width) * shown.height);
    pixel_surface reference{expected.data(), shown.width, shown.height};
    scale_view(canvas->geometry(), {board_words.data(), 2000, 1500, 0, 0}, reference,
               {0, 0, shown.width, shown.height}, board_view::surround);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), shown.pixels));
}

TEST_F(canvas_view_ui, the_status_bar_shows_the_pointer_and_the_selection)
{
    big_board();
    canvas->zoom_about({1, 2}, wxPoint(0, 0));
    mouse(wxEVT_MOTION, 100, 50);
    EXPECT_EQ(L"201, 101", status(1));
    image_block& picture = add_picture({40, 60, 840, 660});
    frame->edits.select(frame->board.image_blocks->id_at(0));
    EXPECT_TRUE(chosen(frame->edits, picture));
    EXPECT_EQ(L"Image 40, 60  800 x 600", status(2));
    EXPECT_EQ(L"50%", status(4));
    frame->edits.deselect_all();
    EXPECT_EQ(L"", status(2));
}

// Through the X server: a click in the vertical bar's trough below the thumb moves one page.
TEST_F(canvas_view_ui, a_click_in_the_trough_moves_one_page)
{
    big_board(3000, 20000);
    settle(frame);
    mw_canvas::canvas_scroller* scroller = canvas->scroller;
    const wxSize outer = scroller->GetSize();
    const wxSize view = scroller->GetClientSize();
    wxUIActionSimulator user;
    user.MouseMove(scroller->ClientToScreen(wxPoint(view.GetWidth() + (outer.GetWidth() - view.GetWidth()) / 2,
                                                    view.GetHeight() - 30)));
    user.MouseClick();
    // GTK slides the bar to its new place over several frames: wait until it rests.
    std::int64_t before = -1;
    for (int round = 0; round < 200 && (canvas->geometry().origin_y() == 0 || canvas->geometry().origin_y() != before);
         ++round) {
        before = canvas->geometry().origin_y();
        settle(frame);
    }
    EXPECT_EQ(canvas->geometry().view_height(), canvas->geometry().origin_y());
    EXPECT_EQ(0, canvas->geometry().origin_x());
}

} // namespace
} // namespace quorvel

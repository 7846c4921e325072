// The canvas's scroll bars inside a real main frame: their ranges, the offsets
// the scroll events give, and the mouse they hand on to the canvas.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/mw_application.h"
#include "canvas/canvas_items.h"
#include "canvas/canvas_scroller.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "support/frame_fixture.h"
#include "support/mouse_events.h"
#include "support/test_support.h"
#include "support/ui_settle.h"

namespace quorvel {
namespace {

using testing::choose;
using testing::chosen;
using testing::place_picture;
using testing::send_mouse;
using testing::settle;
using scroller_type = mw_canvas::canvas_scroller;

// Gives each test a shown main frame and sends events straight to the scroller's handlers. Such
// events are handled before the helper returns, so checks can follow at once. Tests that resize
// the window or use the simulator have to settle first.
class canvas_scroller_ui : public testing::frame_fixture {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use both pointers
    // without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(start_shown_frame(wxRect(0, 0, 1100, 850)));
        canvas = frame->canvas;
        ASSERT_NE(nullptr, canvas);
        scroller = canvas->scroller;
        ASSERT_NE(nullptr, scroller);
        // Records the labels in place of a popup, which would wait for a user to dismiss it. The
        // labels keep their & mnemonics.
        canvas->menu_presenter = [this](wxMenu& menu, const wxPoint&) {
            menu_labels.clear();
            for (const wxMenuItem* item : menu.GetMenuItems())
                menu_labels.push_back(item->GetItemLabel().ToStdWstring());
        };
    }

    // A board much larger than any view, shown from its top-left corner.
    void big_board(std::int32_t width = 3000, std::int32_t height = 2000)
    {
        // The size goes straight into the board, so reset_view has to come after both assignments
        // for the canvas to take it up.
        frame->board.board_width = width;
        frame->board.board_height = height;
        canvas->reset_view();
    }

    void scroll(wxEventType type, int orientation, int position = 0)
    {
        // The event takes position before orientation, the reverse of this helper. Both are ints,
        // so swapping them would still compile.
        wxScrollWinEvent event(type, position, orientation);
        event.SetEventObject(scroller);
        scroller->GetEventHandler()->ProcessEvent(event);
    }

    void mouse(wxEventType type, int x, int y, int rotation = 0)
    {
        // The point is in the scroller's own coordinates, that is, in the view and not on the
        // board.
        send_mouse(scroller, type, x, y, false, rotation);
    }

    image_block& add_picture(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    {
        // The bitmap is made exactly as large as its place on the board, so the picture is not
        // stretched.
        return place_picture(frame->board, work, right - left, bottom - top, {left, top, right, bottom}, 0x336699);
    }

    // The largest offsets: the board's far edges just in view.
    int last_x() const { return frame->board.board_width - scroller->GetClientSize().GetWidth(); }
    // Both hold at 100 % zoom, since they use the unzoomed board size, and go negative for a board
    // smaller than the view. They read the client size on each call because a resize changes it.
    int last_y() const { return frame->board.board_height - scroller->GetClientSize().GetHeight(); }

    mw_canvas* canvas = nullptr;
    scroller_type* scroller = nullptr;
    // Labels of the latest menu, replaced each time one is presented.
    std::vector<std::wstring> menu_labels;
};

TEST(canvas_scroller_steps, offsets_follow_the_event_and_stay_on_the_board)
{
    // With a page of 100, a line is 16 pixels: 10 becomes 26 and 20 becomes 4. The position 999 in
    // the line and page rows shows that those events ignore it. With a last offset of -200 the
    // result must still be 0, so the lower limit wins over the upper one.
    const struct {
        const char* name;
        wxEventType type;
        int current, position, last, expected;
    } cases[] = {
        {"line down", wxEVT_SCROLLWIN_LINEDOWN, 10, 999, 500, 26},
        {"line up", wxEVT_SCROLLWIN_LINEUP, 20, 999, 500, 4},
        {"page down", wxEVT_SCROLLWIN_PAGEDOWN, 10, 999, 500, 110},
        {"page up", wxEVT_SCROLLWIN_PAGEUP, 150, 999, 500, 50},
        {"thumb track", wxEVT_SCROLLWIN_THUMBTRACK, 10, 321, 500, 321},
        {"thumb release", wxEVT_SCROLLWIN_THUMBRELEASE, 10, 123, 500, 123},
        {"to top", wxEVT_SCROLLWIN_TOP, 200, 0, 500, 0},
        {"to bottom", wxEVT_SCROLLWIN_BOTTOM, 200, 500, 500, 500},
        {"line up at the start", wxEVT_SCROLLWIN_LINEUP, 0, 0, 500, 0},
        {"page up near the start", wxEVT_SCROLLWIN_PAGEUP, 30, 0, 500, 0},
        {"line down at the end", wxEVT_SCROLLWIN_LINEDOWN, 500, 500, 500, 500},
        {"page down near the end", wxEVT_SCROLLWIN_PAGEDOWN, 480, 500, 500, 500},
        {"thumb past the end", wxEVT_SCROLLWIN_THUMBTRACK, 0, 900, 500, 500},
        {"board narrower than the view", wxEVT_SCROLLWIN_PAGEDOWN, 0, 0, -200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, scroller_type::scrolled_offset(c.type, c.current, c.position, c.last, 100));
    }
}

// The scroller covers the canvas completely, bars included, and its client area is what remains
// for the board.
TEST_F(canvas_scroller_ui, the_scroller_lies_over_the_whole_canvas_with_the_board_as_ranges)
{
    EXPECT_EQ(canvas, scroller->GetParent());
    EXPECT_EQ(canvas, scroller->canvas);
    EXPECT_EQ("panel", scroller->GetName());
    EXPECT_TRUE(scroller->HasFlag(wxALWAYS_SHOW_SB));
    EXPECT_EQ(wxPoint(0, 0), scroller->GetPosition());
    EXPECT_EQ(canvas->GetClientSize(), scroller->GetSize());

    // The bars take a strip of their own, the one the canvas's surface leaves free.
    const wxSize view = scroller->GetClientSize();
    // Strictly smaller on both axes means that both bars are there. This needs a display larger
    // than the view, as the starting board is as large as the display.
    EXPECT_LT(view.GetWidth(), scroller->GetSize().GetWidth());
    EXPECT_LT(view.GetHeight(), scroller->GetSize().GetHeight());
    EXPECT_EQ(canvas->surface.width, view.GetWidth());
    EXPECT_EQ(canvas->surface.height, view.GetHeight());

    // Before any reset the board measures the same as the display and is shown at 100 %, so the
    // ranges equal the screen size and the thumbs equal the view.
    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(screen.GetWidth(), canvas->geometry().zoomed_width());
    EXPECT_EQ(screen.GetHeight(), canvas->geometry().zoomed_height());
    EXPECT_EQ(screen.GetWidth(), scroller->GetScrollRange(wxHORIZONTAL));
    EXPECT_EQ(screen.GetHeight(), scroller->GetScrollRange(wxVERTICAL));
    EXPECT_EQ(view.GetWidth(), scroller->GetScrollThumb(wxHORIZONTAL));
    EXPECT_EQ(view.GetHeight(), scroller->GetScrollThumb(wxVERTICAL));
}

TEST_F(canvas_scroller_ui, reset_view_takes_the_board_size_and_returns_to_the_corner)
{
    big_board();
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 700);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 300);
    // Makes sure the view has really left the corner, as otherwise the return to 0 below would
    // prove nothing.
    ASSERT_EQ(700, canvas->geometry().origin_x());
    ASSERT_EQ(300, canvas->geometry().origin_y());

    // A board that fits leaves its bar nothing to move, however the library shows that.
    auto bar_range = [this](int orientation) {
        // A range no longer than the thumb counts as 0, so the check accepts either way of showing
        // a bar that cannot move.
        const int range = scroller->GetScrollRange(orientation);
        return range > scroller->GetScrollThumb(orientation) ? range : 0;
    };
    // A size of zero or less counts as one pixel: -5 x -1 gives a zoomed board of 1 x 1.
    const struct {
        std::int32_t width, height, range_x, range_y;
        bool fits_x, fits_y;
    } cases[] = {
        {3000, 2000, 3000, 2000, false, false},
        {30, 5000, 30, 5000, true, false},
        {-5, -1, 1, 1, true, true},
        {7000, 0, 7000, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        frame->board.board_width = c.width;
        frame->board.board_height = c.height;
        canvas->reset_view();
        // At 100 % with the top-left corner in view; a board that fits is centred.
        const view_geometry& g = canvas->geometry();
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((zoom_ratio{1, 1}), g.zoom());
        EXPECT_EQ(0, g.visible_board().left);
        EXPECT_EQ(0, g.visible_board().top);
        // A centred board has a negative origin: 30 pixels in a view of 1000 gives -(1000 - 30) /
        // 2 = -485.
        EXPECT_EQ(c.fits_x ? -(g.view_width() - g.zoomed_width()) / 2 : 0, g.origin_x());
        EXPECT_EQ(c.fits_y ? -(g.view_height() - g.zoomed_height()) / 2 : 0, g.origin_y());
        EXPECT_EQ(std::max(c.range_x, 1), g.zoomed_width());
        EXPECT_EQ(std::max(c.range_y, 1), g.zoomed_height());
        EXPECT_EQ(c.fits_x ? 0 : c.range_x, bar_range(wxHORIZONTAL));
        EXPECT_EQ(c.fits_y ? 0 : c.range_y, bar_range(wxVERTICAL));
        // The bar stays at 0 even where the origin is negative, as its positions start at 0.
        EXPECT_EQ(0, scroller->GetScrollPos(wxHORIZONTAL));
        EXPECT_EQ(0, scroller->GetScrollPos(wxVERTICAL));
    }
}

TEST_F(canvas_scroller_ui, scroll_events_move_the_offsets_and_the_bars)
{
    big_board();
    const int page_x = scroller->GetClientSize().GetWidth(), page_y = scroller->GetClientSize().GetHeight();
    // Each row starts where the one before ended: 0, then 16, then 16 + page_y, then back by 16 to
    // page_y. The order therefore matters. The row for page left expects 1000 - page_x, which
    // needs a view no wider than 1000 pixels because offsets stop at 0.
    const struct {
        const char* name;
        wxEventType type;
        int orientation, position;
        int x, y;
    } steps[] = {
        {"line down", wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, 0, 0, 16},
        {"page down", wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL, 0, 0, 16 + page_y},
        {"line up", wxEVT_SCROLLWIN_LINEUP, wxVERTICAL, 0, 0, page_y},
        {"page right", wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL, 0, page_x, page_y},
        {"thumb", wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 1000, 1000, page_y},
        {"page left", wxEVT_SCROLLWIN_PAGEUP, wxHORIZONTAL, 0, 1000 - page_x, page_y},
        {"thumb released", wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, 777, 1000 - page_x, 777},
        {"to top", wxEVT_SCROLLWIN_TOP, wxVERTICAL, 0, 1000 - page_x, 0},
        {"to left", wxEVT_SCROLLWIN_TOP, wxHORIZONTAL, 0, 0, 0},
        {"line up at the top", wxEVT_SCROLLWIN_LINEUP, wxVERTICAL, 0, 0, 0},
        {"page left at the left", wxEVT_SCROLLWIN_PAGEUP, wxHORIZONTAL, 0, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        scroll(s.type, s.orientation, s.position);
        EXPECT_EQ(s.x, canvas->geometry().origin_x());
        EXPECT_EQ(s.y, canvas->geometry().origin_y());
        // The bar has to follow the view on both axes, including the axis the event did not touch.
        EXPECT_EQ(s.x, scroller->GetScrollPos(wxHORIZONTAL));
        EXPECT_EQ(s.y, scroller->GetScrollPos(wxVERTICAL));
    }
}

TEST_F(canvas_scroller_ui, steps_stop_where_the_far_edge_comes_into_view)
{
    big_board();
    // Starts exactly at the last offset, so the line and the page that follow have no room left
    // and must change nothing.
    scroll(wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL, last_y());
    scroll(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
    scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
    EXPECT_EQ(last_y(), canvas->geometry().origin_y());
    // Ten pixels short of the end, a whole page may move the view by those ten pixels and no more.
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, last_x() - 10);
    scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
    EXPECT_EQ(last_x(), canvas->geometry().origin_x());
    EXPECT_EQ(last_x(), scroller->GetScrollPos(wxHORIZONTAL));

    // A board that fits does not scroll at all.
    frame->board.board_width = 100;
    frame->board.board_height = 100;
    canvas->reset_view();
    // A fitting board is centred with a negative origin, so the events are checked against the
    // values found here and not against 0.
    const std::int64_t x = canvas->geometry().origin_x(), y = canvas->geometry().origin_y();
    scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
    scroll(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    EXPECT_EQ(x, canvas->geometry().origin_x());
    EXPECT_EQ(y, canvas->geometry().origin_y());
}

TEST_F(canvas_scroller_ui, a_page_is_the_size_of_the_view)
{
    big_board();
    for (const wxSize size : {wxSize(900, 700), wxSize(1200, 950), wxSize(700, 500)}) {
        SCOPED_TRACE(size.GetWidth());
        frame->SetSize(size);
        // The new size reaches the canvas through the event loop. Settling before reset_view means
        // the pages are counted from the corner in the final layout.
        settle(frame);
        canvas->reset_view();
        scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
        scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
        scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
        const wxSize view = scroller->GetClientSize();
        // Two pages can pass the limit: a view 1100 wide would give 2200, but the board ends at
        // 3000 - 1100 = 1900. The single page down has no such cap, so the view must be at most
        // 1000 high.
        EXPECT_EQ(std::min(2 * view.GetWidth(), last_x()), canvas->geometry().origin_x());
        EXPECT_EQ(view.GetHeight(), canvas->geometry().origin_y());
    }
}

// A bar shows only for an axis the zoomed board does not fit; the view takes a hidden
// bar's strip, and a fitted board fills the whole window.
TEST_F(canvas_scroller_ui, the_bars_show_only_while_the_board_does_not_fit)
{
    big_board(3000, 400);
    settle(frame);
    const wxSize client = canvas->GetClientSize();
    // Kept across the zooms below, where the checks rely on it showing the current values.
    const view_geometry& g = canvas->geometry();
    // Too wide only: the bar along the bottom, the whole height beside no bar on the right.
    EXPECT_EQ(client.GetWidth(), g.view_width());
    EXPECT_LT(g.view_height(), client.GetHeight());
    EXPECT_EQ(wxSize(g.view_width(), g.view_height()), scroller->GetClientSize());

    canvas->zoom_to_fit();
    settle(frame);
    EXPECT_EQ(client, wxSize(g.view_width(), g.view_height()));
    EXPECT_EQ(client, scroller->GetClientSize());
    // The fit is worked out from the whole client area, not from the view beside the bars, since
    // the bars go away once the board fits.
    EXPECT_EQ(fitting_zoom(3000, 400, client.GetWidth(), client.GetHeight()), g.zoom());
    EXPECT_EQ(client, wxSize(canvas->surface.width, canvas->surface.height));

    // Zoomed in past the window's size on both axes: both bars, the view beside them.
    canvas->zoom_to_actual_size();
    // At 100 % the board is only 400 high and fits that axis, so it has to be enlarged until the
    // height overflows as well.
    for (int step = 0; step < 3; ++step)
        canvas->zoom_in();
    settle(frame);
    EXPECT_LT(g.view_width(), client.GetWidth());
    EXPECT_LT(g.view_height(), client.GetHeight());
    // Both bars are equally thick, so the view loses the same number of pixels on each axis.
    EXPECT_EQ(client.GetWidth() - g.view_width(), client.GetHeight() - g.view_height());
    EXPECT_EQ(wxSize(g.view_width(), g.view_height()), scroller->GetClientSize());
}

TEST_F(canvas_scroller_ui, the_view_shows_the_board_from_the_offsets)
{
    big_board();
    frame->board.background = 0xFF102030u;
    add_picture(1000, 700, 1080, 760);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 950);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 650);

    // The same board composed into a buffer of our own at the same offsets.
    const pixel_surface shown = canvas->surface.as_pixel_surface();
    // Has to hold before the pixels are read below.
    ASSERT_NE(nullptr, shown.pixels);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(shown.width) * shown.height);
    pixel_surface reference{expected.data(), shown.width, shown.height};
    // Selection frames are left out because the picture was placed unselected and the view has
    // none to show.
    frame->board.compose(reference, 950, 650, selection_frames::hidden);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), shown.pixels));
    // The picture's middle is at (1040, 730) on the board, (90, 80) in the view.
    EXPECT_NE(0xFF102030u, shown.pixels[90 + shown.width * 80]);
    // (20, 20) in the view is (970, 670) on the board, 30 pixels left of and above the picture's
    // corner, so the background shows.
    EXPECT_EQ(0xFF102030u, shown.pixels[20 + shown.width * 20]);
}

TEST_F(canvas_scroller_ui, mouse_events_reach_the_canvas_at_board_points)
{
    big_board();
    image_block& lower = add_picture(1000, 700, 1200, 900);
    image_block& upper = add_picture(1100, 800, 1300, 1000);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 950);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 650);
    // Clears the modified state left by the setup, so that the check after the drag tells what the
    // mouse did.
    frame->edits.mark_saved();

    // (100, 100) in the view is (1050, 750) on the board: only the lower picture.
    mouse(wxEVT_LEFT_DOWN, 100, 100);
    EXPECT_TRUE(chosen(frame->edits, lower));
    EXPECT_TRUE(canvas->dragging());
    EXPECT_TRUE(canvas->mouse_captured);
    mouse(wxEVT_MOTION, 110, 120);
    // The pointer went 10 right and 20 down, and at 100 % the picture moves by the same amount,
    // from (1000, 700) to (1010, 720).
    EXPECT_EQ(1010, lower.left());
    EXPECT_EQ(720, lower.top());
    EXPECT_TRUE(frame->modified());
    mouse(wxEVT_LEFT_UP, 110, 120);
    EXPECT_FALSE(canvas->dragging());
    EXPECT_FALSE(canvas->mouse_captured);

    // The wheel restyles the selection and leaves the view where it is.
    const std::int32_t distance = lower.distance_scale();
    // Turns up below 8 and down otherwise, so the step has room to change the value. The moved
    // picture still covers (1050, 750), the board point under the pointer.
    mouse(wxEVT_MOUSEWHEEL, 100, 100, distance < 8 ? 120 : -120);
    EXPECT_NE(distance, lower.distance_scale());
    EXPECT_EQ(950, canvas->geometry().origin_x());
    EXPECT_EQ(650, canvas->geometry().origin_y());
    EXPECT_EQ(650, scroller->GetScrollPos(wxVERTICAL));

    mouse(wxEVT_RIGHT_DOWN, 100, 100);
    EXPECT_EQ((std::vector<std::wstring>{L"&Prioritize Image", L"&Use Original Size", L"&Delete Image"}),
              menu_labels);
    // (5, 5) in the view is (955, 655) on the board, outside both pictures, so the menu for an
    // empty place appears.
    mouse(wxEVT_RIGHT_DOWN, 5, 5);
    EXPECT_EQ((std::vector<std::wstring>{L"Insert Image", L"Insert Text"}), menu_labels);
    mouse(wxEVT_RIGHT_UP, 5, 5);
    mouse(wxEVT_MIDDLE_DOWN, 5, 5);
    mouse(wxEVT_MIDDLE_UP, 5, 5);
    // Neither the right click on the empty board nor the middle button has dropped the selection.
    EXPECT_TRUE(chosen(frame->edits, lower));

    mouse(wxEVT_LEFT_DCLICK, 100, 100);
    // The upper picture was added last and so stood at the back of the list. The double click has
    // put the lower one there instead.
    EXPECT_EQ(&lower, frame->board.image_blocks->blocks().back().get());
    EXPECT_FALSE(chosen(frame->edits, upper));
}

TEST_F(canvas_scroller_ui, the_keyboard_stays_with_the_canvas)
{
    // The scroller covers the canvas and receives the clicks, so if it accepted the focus the
    // canvas would lose its keys.
    EXPECT_FALSE(scroller->AcceptsFocus());
    EXPECT_FALSE(scroller->AcceptsFocusFromKeyboard());
    EXPECT_TRUE(canvas->AcceptsFocus());
}

// Through the X server: the press lands on the scroller, the Delete key must still reach the canvas.
TEST_F(canvas_scroller_ui, a_real_click_and_the_delete_key_reach_the_canvas)
{
    // The caption is put at the middle of the view, which is where the pointer is sent below.
    canvas->insert_text(false);
    text_block& caption = *frame->board.text_blocks->blocks().back();
    // With nothing selected beforehand, a selection found later comes from the click.
    frame->edits.deselect_all();
    settle(frame);

    wxUIActionSimulator user;
    const wxSize view = scroller->GetSize();
    user.MouseMove(canvas->ClientToScreen(wxPoint(view.GetWidth() / 2, view.GetHeight() / 2)));
    user.MouseClick();
    // Simulated input travels through the X server and arrives some time later, so the test polls,
    // with a limit that turns a lost click into a failure instead of a hang.
    for (int round = 0; round < 100 && !chosen(frame->edits, caption); ++round)
        settle(frame);
    // Stops here on failure, because Delete acts on the selection and would tell nothing without
    // one.
    ASSERT_TRUE(chosen(frame->edits, caption)) << "the click did not choose the caption within 100 rounds";
    EXPECT_FALSE(canvas->mouse_captured);

    // The focus may be set before the window manager's own; set it once more.
    canvas->SetFocus();
    settle(frame);
    user.Char(WXK_DELETE);
    for (int round = 0; round < 100 && !frame->board.text_blocks->blocks().empty(); ++round)
        settle(frame);
    EXPECT_TRUE(frame->board.text_blocks->blocks().empty()) << "Delete did not remove the caption within 100 rounds";
}

// Zoom to Fit hides both bars; Actual Size brings them back with the view centred on the
// board, and the thumbs must show that place, so that dragging one moves on from there.
TEST_F(canvas_scroller_ui, the_thumbs_show_where_the_view_is_after_fit_then_actual_size)
{
    big_board(4096, 4096);
    settle(frame);
    // Each zoom is followed by a settle so that the bars have really gone, and then come back,
    // before the thumbs are read.
    canvas->zoom_to_fit();
    settle(frame);
    canvas->zoom_to_actual_size();
    settle(frame);
    const view_geometry& g = canvas->geometry();
    // With a view 1000 wide the middle of the board puts the origin at 2048 - 500 = 1548, well
    // away from both ends, so a drag can move either way.
    ASSERT_GT(g.origin_x(), 1000) << "Actual Size keeps the board's middle in view";
    ASSERT_GT(g.origin_y(), 1000) << "Actual Size keeps the board's middle in view";
    EXPECT_EQ(g.origin_x(), scroller->GetScrollPos(wxHORIZONTAL));
    EXPECT_EQ(g.origin_y(), scroller->GetScrollPos(wxVERTICAL));

    // A real drag of the bottom bar's thumb, a little to the right.
    const std::int64_t before_x = g.origin_x(), before_y = g.origin_y();
    const wxSize client = canvas->GetClientSize();
    const int trough = g.view_width();
    // The middle of the view scaled from the board to the trough, which is taken to be as long as
    // the view: (1548 + 500) * 1000 / 4096 = 500. The next line finds the middle of the strip
    // between the view and the window's edge.
    const int thumb_x = int((before_x + g.view_width() / 2) * trough / g.zoomed_width());
    const int bar_y = (g.view_height() + client.GetHeight()) / 2;
    wxUIActionSimulator user;
    user.MouseMove(canvas->ClientToScreen(wxPoint(thumb_x, bar_y)));
    settle(frame);
    user.MouseDown();
    settle(frame);
    // Moves in six steps of 5 pixels, settling after each, so the bar sees a drag and not one
    // jump. The total of 30 pixels in a trough of 1000 is about 123 board pixels, well under the
    // 600 allowed below.
    for (int step = 1; step <= 6; ++step) {
        user.MouseMove(canvas->ClientToScreen(wxPoint(thumb_x + 5 * step, bar_y)));
        settle(frame);
    }
    user.MouseUp();
    // Waits for the first change of the origin, or gives up after 100 rounds and lets the check
    // below fail.
    for (int round = 0; round < 100 && g.origin_x() == before_x; ++round)
        settle(frame);
    EXPECT_GT(g.origin_x(), before_x) << "the drag moves the view right from where it was";
    EXPECT_LT(g.origin_x(), before_x + 600) << "a short drag moves the view a short way";
    EXPECT_EQ(before_y, g.origin_y());
    EXPECT_EQ(g.origin_x(), scroller->GetScrollPos(wxHORIZONTAL));
}

TEST_F(canvas_scroller_ui, insert_at_the_middle_of_the_view_follows_the_scrolling)
{
    big_board();
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 100);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 50);
    canvas->insert_text(false);
    const text_block& caption = *frame->board.text_blocks->blocks().back();
    const text_extent box = caption.measure();
    const wxSize view = scroller->GetClientSize();
    // The offset plus half the view is the board point in the middle, and half the box is taken
    // off to centre the caption. With a view 1000 wide and a box of 200 that is 100 + 500 - 100 =
    // 500.
    EXPECT_EQ(100 + view.GetWidth() / 2 - (box.right - box.left) / 2, caption.x);
    EXPECT_EQ(50 + view.GetHeight() / 2 - (box.bottom - box.top) / 2, caption.y);
}

TEST_F(canvas_scroller_ui, resizing_the_window_keeps_the_board_point_at_the_centre)
{
    big_board();
    // Offsets away from the edges leave room to adjust: a view 120 wider moves the origin back by
    // 60, from 400 to 340, without meeting a limit.
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 400);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 300);
    const view_geometry& g = canvas->geometry();
    // Reads the view size on each call, so the same expression gives the centre before and after
    // the resize.
    auto centre = [&] { return canvas->board_point(wxPoint(g.view_width() / 2, g.view_height() / 2)); };
    const wxPoint before_centre = centre();

    const wxSize before = canvas->GetClientSize();
    frame->SetSize(frame->GetSize() + wxSize(120, 90));
    settle(frame);
    // If the window had kept its size, the checks below would pass without testing anything.
    ASSERT_NE(before, canvas->GetClientSize());
    // Halving an odd view size drops half a pixel, so the centre may be off by one.
    EXPECT_NEAR(before_centre.x, centre().x, 1);
    EXPECT_NEAR(before_centre.y, centre().y, 1);
    EXPECT_EQ(g.origin_x(), scroller->GetScrollPos(wxHORIZONTAL));
    EXPECT_EQ(g.origin_y(), scroller->GetScrollPos(wxVERTICAL));
    EXPECT_EQ(canvas->GetClientSize(), scroller->GetSize());
    // The range is the board's width and does not depend on the size of the window.
    EXPECT_EQ(3000, scroller->GetScrollRange(wxHORIZONTAL));
}

} // namespace
} // namespace quorvel

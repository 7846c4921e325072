// The canvas driven through its event table inside a real main frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/menu_ids.h"
#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "canvas/board_rectangle.h"
#include "canvas/canvas_menu_ids.h"
#include "canvas/canvas_items.h"
#include "canvas/mw_canvas.h"
#include "elements/text_fixture.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/mouse_events.h"
#include "support/test_support.h"
#include "support/ui_settle.h"
#include "view/board_view.h"
#include "support/inserted_pictures.h"

namespace quorvel {
namespace {

using testing::answer_board_dialog;
using testing::answer_dialog;
using testing::choose;
using testing::chosen;
using testing::expect_message;
using testing::gfont_bytes;
using testing::place_caption;
using testing::place_picture;
using testing::rect_of;
using testing::rectangle;
using testing::sample_size;
using testing::send_mouse;
using testing::settle;
using testing::solid_bmp;
using testing::temp_folder;
using testing::write_bytes;

// A frame started as the program starts it, from the build folder where the fonts are.
class canvas_ui : public testing::frame_fixture {
protected:
    // A fatal failure here makes googletest skip the test body, so tests may use canvas without
    // checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(start_shown_frame());
        canvas = frame->canvas;
        ASSERT_NE(nullptr, canvas);
        // The canvas hands the menu it has built to this function. Recording it here takes the
        // place of a real popup, which would wait for a user and stall the test.
        canvas->menu_presenter = [this](wxMenu& menu, const wxPoint& at) {
            // Emptied first, so the lists describe the latest menu and do not grow from one right
            // press to the next.
            menu_labels.clear();
            menu_ids.clear();
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                menu_labels.push_back(item->GetItemLabel().ToStdWstring());
                menu_ids.push_back(item->GetId());
            }
            menu_at = at;
        };
    }

    // A picture of w x h made for the test, placed at left..right x top..bottom, unmasked.
    image_block& add_picture(std::int32_t w, std::int32_t h, rectangle at, std::uint32_t rgb = 0x336699)
    {
        return place_picture(board(), work, w, h, at, rgb);
    }

    // The block is returned by reference so that a test can watch its position and style directly.
    // Several tests rely on a new caption having size 72 and transparency 1.0.
    text_block& add_caption(std::int32_t left, std::int32_t top, const std::wstring& text = L"Sample")
    {
        return place_caption(board(), frame->fonts, text, left, top);
    }

    void mouse(wxEventType type, int x, int y, bool shift = false, int rotation = 0)
    {
        send_mouse(canvas, type, x, y, shift, rotation);
    }
    // A press alone leaves the canvas in a drag, a resize or a band with the mouse captured, so a
    // test normally pairs it with release().
    void press(int x, int y) { mouse(wxEVT_LEFT_DOWN, x, y); }
    // A press with Shift or Ctrl held, which adds to the selection or takes from it.
    void press_adding(int x, int y, bool ctrl)
    {
        // Built by hand because mouse() can pass on Shift but not Ctrl. Exactly one of the two is
        // held: ctrl false means Shift.
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.m_x = x;
        event.m_y = y;
        event.m_shiftDown = !ctrl;
        event.m_controlDown = ctrl;
        event.SetEventObject(canvas);
        // ProcessEvent runs the handlers before it returns, so the selection can be checked on the
        // next line without an event loop.
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    // Selections hold ids and not blocks, so tests turn the references they keep into ids before
    // comparing.
    item_id id_of(const image_block& block) { return testing::id_of(board(), block); }
    item_id id_of(const text_block& block) { return testing::id_of(board(), block); }
    void move(int x, int y, bool shift = false) { mouse(wxEVT_MOTION, x, y, shift); }
    void release(int x, int y) { mouse(wxEVT_LEFT_UP, x, y); }
    void right_press(int x, int y) { mouse(wxEVT_RIGHT_DOWN, x, y); }
    // Over the items the wheel tests place, whose top-left corners lie at (100, 100).
    void wheel(int rotation, bool shift = false) { mouse(wxEVT_MOUSEWHEEL, 105, 105, shift, rotation); }

    // True when the canvas passed the key on instead of consuming it.
    bool key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        // The wxMOD_ flags are spread over the separate fields from which wxWidgets answers its
        // modifier queries. With wxMOD_CONTROL | wxMOD_SHIFT, Ctrl and Shift are set and Alt stays
        // false.
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
        // An event starts out unskipped and becomes skipped when a handler calls Skip(), so true
        // means the key would travel on to the menu accelerators.
        return event.GetSkipped();
    }

    // Sends the command a context menu entry would send. It starts at the canvas, unlike
    // frame->ProcessCommand(), which enters at the frame as the menu bar does.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    // The frame's own document. What a test changes through it directly does not go through
    // frame->edits.
    board_document& board() { return frame->board; }
    // Selects the topmost picture at the board point alone, as a click there does.
    bool select_picture_at(std::int32_t x, std::int32_t y)
    {
        // top_at() gives an index, and the list's size stands for no hit. That value must be
        // caught before id_at(), as it is one past the last picture.
        const std::size_t at = board().image_blocks->top_at(x, y);
        if (at == board().image_blocks->size())
            return false;
        // Goes straight to the edits object, so no drag starts and no mouse is captured. Captions
        // are not looked at, even where one covers the point.
        frame->edits.select(board().image_blocks->id_at(at));
        return true;
    }

    // Borrowed from the frame, which owns its child windows; it must not be deleted here.
    mw_canvas* canvas = nullptr;
    std::vector<std::wstring> menu_labels;
    std::vector<int> menu_ids;
    // The point the canvas asked the menu to open at, compared with the point of the right press.
    wxPoint menu_at;
};

// The labels are compared with their & mnemonics, as GetItemLabel() keeps them, so moving an & in
// a menu fails the tests too.
const std::vector<std::wstring> picture_menu = {L"&Prioritize Image", L"&Use Original Size", L"&Delete Image"};
const std::vector<std::wstring> insert_menu = {L"Insert Image", L"Insert Text"};
const std::vector<std::wstring> caption_menu = {L"&Delete Text"};

TEST_F(canvas_ui, initialise_shows_the_board_it_was_given)
{
    EXPECT_TRUE(canvas->initialised);
    // Addresses are compared, not contents: the canvas must work on the frame's own edits, board
    // and fonts. With copies, a change made on one side would not show on the other.
    EXPECT_EQ(&frame->edits, &canvas->edits);
    EXPECT_EQ(&frame->board, &canvas->board());
    EXPECT_EQ(&frame->fonts, &canvas->fonts);
    EXPECT_NE(nullptr, canvas->GetDropTarget());
}

TEST_F(canvas_ui, a_small_board_lies_centred_in_the_darker_grey)
{
    board().board_width = 100;
    board().board_height = 80;
    board().background = 0xFF102030u;
    const wxSize client = canvas->GetClientSize();
    // The view must be clearly larger than the 100 x 80 board, or there would be no surround on
    // each side to sample below.
    ASSERT_GT(client.GetWidth(), 200);
    ASSERT_GT(client.GetHeight(), 200);
    ASSERT_NE(nullptr, canvas->surface.pixels);
    // The strips along the right and bottom edges are left to the scroll bars.
    EXPECT_LT(canvas->surface.width, client.GetWidth());
    // Both strips must have the same thickness.
    EXPECT_EQ(client.GetWidth() - canvas->surface.width, client.GetHeight() - canvas->surface.height);

    // The board was changed directly above, so the surface is composed by hand before its pixels
    // are read.
    canvas->compose();
    const pixel_surface s = canvas->surface.as_pixel_surface();
    // Pixels lie row by row with the surface width as stride: (x, y) is at x + width * y.
    auto at = [&s](std::int64_t x, std::int64_t y) { return s.pixels[x + s.width * y]; };
    const view_geometry& g = canvas->geometry();
    const std::int64_t left = g.screen_x(0), top = g.screen_y(0);
    // The free space is halved with integer division, so an odd remainder puts the extra pixel on
    // the right or at the bottom.
    EXPECT_EQ((s.width - 100) / 2, left);
    EXPECT_EQ((s.height - 80) / 2, top);
    EXPECT_EQ(0xFF102030u, at(left, top));
    // The board covers 0..99 by 0..79, so this is its last pixel. The samples after it step one
    // pixel past an edge and must show the surround.
    EXPECT_EQ(0xFF102030u, at(left + 99, top + 79));
    EXPECT_EQ(board_view::surround, at(left - 1, top));
    EXPECT_EQ(board_view::surround, at(left + 100, top + 79));
    EXPECT_EQ(board_view::surround, at(left, top + 80));
    EXPECT_EQ(board_view::surround, at(0, 0));
    // board_point() has to undo screen_x() and screen_y(): the screen position of the board's
    // corner maps back to (0, 0).
    EXPECT_EQ(wxPoint(0, 0), canvas->board_point(wxPoint(int(left), int(top))));
}

TEST_F(canvas_ui, press_on_a_caption_over_a_picture_selects_the_caption)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    text_block& caption = add_caption(150, 150);
    // The picture is selected first, so the press has to take the selection away from it and not
    // merely fill an empty one.
    ASSERT_TRUE(select_picture_at(300, 300));

    // The point lies in both items, and 55 pixels inside the picture's edges, so no handle band of
    // the selected picture claims the press.
    press(155, 155);
    EXPECT_TRUE(chosen(frame->edits, caption));
    EXPECT_FALSE(chosen(frame->edits, picture));
    EXPECT_TRUE(canvas->dragging());
    EXPECT_FALSE(canvas->resizing());
    // The canvas's own flag and the capture wxWidgets knows of are checked side by side, as they
    // have to change together.
    EXPECT_TRUE(canvas->mouse_captured);
    EXPECT_TRUE(canvas->HasCapture());

    // The caption moves by the pointer's travel, not to the pointer: (155, 155) to (165, 175) is
    // 10 and 20, so (150, 150) becomes (160, 170).
    move(165, 175);
    EXPECT_EQ(160, caption.x);
    EXPECT_EQ(170, caption.y);
    EXPECT_EQ((rectangle{100, 100, 500, 400}), rect_of(picture));
    release(165, 175);
    EXPECT_FALSE(canvas->dragging());
    EXPECT_FALSE(canvas->mouse_captured);
    EXPECT_FALSE(canvas->HasCapture());
    EXPECT_TRUE(frame->modified());
}

// Shift+click and Ctrl+click add an item or take it away; a drag on any selected item
// moves them all as one step, which undo takes back with the selection it was made with.
TEST_F(canvas_ui, shift_and_ctrl_clicks_choose_several_items_and_a_drag_moves_them_all)
{
    image_block& first = add_picture(80, 60, {100, 100, 200, 200});
    image_block& second = add_picture(80, 60, {300, 100, 400, 200});
    image_block& third = add_picture(80, 60, {100, 300, 200, 400});
    text_block& caption = add_caption(500, 300);
    // Sets the saved state, so that modified() further down tells of the clicks and the drag and
    // not of placing the items.
    frame->edits.mark_saved();

    press(150, 150);
    release(150, 150);
    EXPECT_EQ(item_selection{id_of(first)}, frame->edits.selection());
    press_adding(350, 150, false);
    release(350, 150);
    press_adding(505, 305, true);
    release(505, 305);
    EXPECT_EQ((item_selection{id_of(first), id_of(second), id_of(caption)}), frame->edits.selection());
    EXPECT_EQ(L"3 items selected", frame->GetStatusBar()->GetStatusText(2).ToStdWstring());
    // Every selected item is framed; no handles, as a resize is of one picture.
    ASSERT_EQ(3u, canvas->marks().frames.size());
    for (const selection_marks& marks : canvas->marks().frames)
        EXPECT_FALSE(marks.handles);
    press_adding(350, 150, true);  // taken away again
    release(350, 150);
    // From here on chosen names this selection and hides the helper function of the same name.
    const item_selection chosen{id_of(first), id_of(caption)};
    EXPECT_EQ(chosen, frame->edits.selection());
    EXPECT_FALSE(frame->modified());

    // A plain press on a selected item keeps the selection and drags all of it.
    press(150, 150);
    EXPECT_TRUE(canvas->dragging());
    EXPECT_EQ(chosen, frame->edits.selection());
    // A travel of 20 and 10 applies to both selected items: the picture's left goes from 100 to
    // 120 and the caption's x from 500 to 520. The two unselected pictures must stay.
    move(170, 160);
    release(170, 160);
    EXPECT_EQ((rectangle{120, 110, 220, 210}), rect_of(first));
    EXPECT_EQ(520, caption.x);
    EXPECT_EQ(310, caption.y);
    EXPECT_EQ((rectangle{300, 100, 400, 200}), rect_of(second));
    EXPECT_EQ((rectangle{100, 300, 200, 400}), rect_of(third));
    EXPECT_EQ(L"Move 2 Items", frame->edits.undo_name());

    // Cleared first, so that the selection found after the undo must have been restored by it and
    // cannot simply have been left standing.
    frame->edits.deselect_all();
    frame->edits.undo();
    EXPECT_EQ((rectangle{100, 100, 200, 200}), rect_of(first));
    EXPECT_EQ(500, caption.x);
    EXPECT_EQ(chosen, frame->edits.selection());
    // One undo is enough to reach the saved state, which shows that the drag of two items was
    // recorded as a single step.
    EXPECT_FALSE(frame->modified());
}

// A press on empty board draws a band: every item it touches is selected as it goes, those
// selected before stay with Shift; Escape and Edit > Deselect All clear the selection.
TEST_F(canvas_ui, a_rubber_band_selects_what_it_touches_and_shift_adds)
{
    image_block& first = add_picture(80, 60, {100, 100, 200, 200});
    image_block& second = add_picture(80, 60, {300, 100, 400, 200});
    add_picture(80, 60, {100, 300, 200, 400});
    add_caption(500, 300);

    press(50, 50);
    EXPECT_TRUE(canvas->banding());
    // The band spans 50..120 by 50..90. It reaches the first picture's columns but stops above its
    // top edge at 100, so overlap on one axis does not count.
    move(120, 90);  // not yet down to the first picture
    EXPECT_TRUE(frame->edits.selection().empty());
    EXPECT_TRUE(canvas->marks().band_shown);
    move(250, 250);
    EXPECT_EQ(item_selection{id_of(first)}, frame->edits.selection());
    // The band ends exactly at x = 300, so sharing an edge already counts as touching.
    move(300, 250);  // the second picture's left edge
    EXPECT_EQ((item_selection{id_of(first), id_of(second)}), frame->edits.selection());
    move(250, 250);  // drawn back: the band decides, not where it has been
    EXPECT_EQ(item_selection{id_of(first)}, frame->edits.selection());
    release(250, 250);
    EXPECT_FALSE(canvas->banding());
    EXPECT_FALSE(canvas->marks().band_shown);
    EXPECT_EQ(item_selection{id_of(first)}, frame->edits.selection());

    // This band is drawn from right to left and covers 350..450 by 50..150, which touches the
    // second picture only. The first is in the result because Shift kept it.
    press_adding(450, 50, false);  // with Shift: added to what was selected
    move(350, 150);
    release(350, 150);
    EXPECT_EQ((item_selection{id_of(first), id_of(second)}), frame->edits.selection());
    EXPECT_FALSE(frame->edits.can_undo());  // selecting is no edit

    key(WXK_ESCAPE);
    EXPECT_TRUE(frame->edits.selection().empty());
    frame->ProcessCommand(id_select_all);
    // Three pictures and one caption: Select All covers both kinds of item.
    EXPECT_EQ(4u, frame->edits.selection().size());
    frame->ProcessCommand(id_deselect_all);
    EXPECT_TRUE(frame->edits.selection().empty());

    // A plain press on empty board clears the selection before it draws.
    frame->ProcessCommand(id_select_all);
    press(700, 50);
    EXPECT_TRUE(frame->edits.selection().empty());
    release(700, 50);
}

// Select All, then Delete: one step, and undo brings every item back under its own id.
TEST_F(canvas_ui, select_all_and_delete_is_one_step_that_undo_takes_back)
{
    add_picture(80, 60, {100, 100, 200, 200});
    add_picture(80, 60, {300, 100, 400, 200});
    add_caption(500, 300);
    // Copied before the delete. Comparing the whole vector after the undo checks the order of the
    // items as well as their ids.
    const std::vector<item_id> ids = board().all_items();
    frame->ProcessCommand(id_select_all);
    key(WXK_DELETE);
    EXPECT_TRUE(board().all_items().empty());
    EXPECT_EQ(L"Delete 3 Items", frame->edits.undo_name());
    frame->edits.undo();
    EXPECT_EQ(ids, board().all_items());
    // Undo brings back the selection along with the items, while the redo below leaves it empty,
    // since the ids would name deleted items.
    EXPECT_EQ(item_selection(ids), frame->edits.selection());
    frame->edits.redo();
    EXPECT_TRUE(board().all_items().empty());
    EXPECT_TRUE(frame->edits.selection().empty());
}

TEST_F(canvas_ui, each_handle_band_resizes_its_edges_with_shift)
{
    // Corners lie inside the rectangle: each of their two edge bands ends at the other edge.
    const rectangle start{100, 100, 500, 400};
    // The dragged edge goes to the pointer itself, whatever the offset of the press: pressed at 97
    // and moved to 150, the left edge becomes 150, not 153. An edge handle ignores the other axis,
    // so the y of 0 in the right case has no effect.
    const struct {
        block_handle handle;
        wxPoint pressed, moved;
        rectangle expected;
        wxStockCursor cursor;
    } cases[] = {
        {block_handle::left, {97, 250}, {150, 260}, {150, 100, 500, 400}, wxCURSOR_SIZEWE},
        {block_handle::right, {503, 250}, {450, 0}, {100, 100, 450, 400}, wxCURSOR_SIZEWE},
        {block_handle::top, {300, 98}, {0, 130}, {100, 130, 500, 400}, wxCURSOR_SIZENS},
        {block_handle::bottom, {300, 404}, {300, 350}, {100, 100, 500, 350}, wxCURSOR_SIZENS},
        {block_handle::top_left, {102, 103}, {120, 140}, {120, 140, 500, 400}, wxCURSOR_SIZENWSE},
        {block_handle::top_right, {498, 102}, {480, 120}, {100, 120, 480, 400}, wxCURSOR_SIZENESW},
        {block_handle::bottom_left, {102, 398}, {130, 380}, {130, 100, 500, 380}, wxCURSOR_SIZENESW},
        {block_handle::bottom_right, {497, 398}, {450, 350}, {100, 100, 450, 350}, wxCURSOR_SIZENWSE},
    };
    image_block& picture = add_picture(80, 60, start);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handle));
        // One picture serves every case, so its placement is put back before each.
        picture.set_placement(start.left, start.top, start.right, start.bottom);
        ASSERT_TRUE(select_picture_at(300, 300));

        // A move with no press before it sets the hover cursor, which must already announce the
        // handle the press will take.
        move(c.pressed.x, c.pressed.y);
        EXPECT_EQ(c.cursor, canvas->cursor_shape());
        press(c.pressed.x, c.pressed.y);
        EXPECT_TRUE(canvas->resizing());
        EXPECT_FALSE(canvas->dragging());
        EXPECT_EQ(c.handle, canvas->resize_handle());
        // Shift frees the corners from the picture's proportions; without it the corner cases
        // would not end at the pointer on both axes.
        move(c.moved.x, c.moved.y, true);
        EXPECT_EQ(c.expected, rect_of(picture));
        // The cursor stays with the handle being dragged wherever the pointer goes.
        EXPECT_EQ(c.cursor, canvas->cursor_shape());
        // During the resize the cached rendering falls behind the placement; the release brings it
        // up to date. Both halves are checked, as a cache left stale would not match the new size.
        EXPECT_FALSE(picture.cache_is_current());
        release(c.moved.x, c.moved.y);
        EXPECT_FALSE(canvas->resizing());
        EXPECT_EQ(block_handle::none, canvas->resize_handle());
        EXPECT_TRUE(picture.cache_is_current());
        EXPECT_TRUE(chosen(frame->edits, picture));
    }
    // The picture is still selected, but its middle is outside the handle bands, so the cursor
    // returns to the arrow.
    move(300, 300);
    EXPECT_EQ(wxCURSOR_ARROW, canvas->cursor_shape());
}

TEST_F(canvas_ui, a_corner_keeps_the_picture_proportions_unless_shift_is_held)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});  // a 4 : 3 picture
    ASSERT_TRUE(select_picture_at(300, 300));
    press(500, 400);
    // The width decides here: 300 - 100 = 200 wide gives 200 * 3 / 4 = 150 high, so the bottom
    // lands at 250 and not at the pointer's 380.
    move(300, 380);
    EXPECT_EQ((rectangle{100, 100, 300, 250}), rect_of(picture));
    // The same drag goes on with Shift now held, so the key is read on each move and not fixed by
    // the press.
    move(300, 380, true);
    EXPECT_EQ((rectangle{100, 100, 300, 380}), rect_of(picture));
    release(300, 380);
}

TEST_F(canvas_ui, a_drag_that_leaves_fewer_than_8_pixels_is_refused)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(select_picture_at(300, 300));
    press(500, 250);
    // A left edge at 100 and a pointer at 107 would leave 7 pixels, so the move is refused and the
    // rectangle stays as it was.
    move(107, 250, true);
    EXPECT_EQ((rectangle{100, 100, 500, 400}), rect_of(picture));
    // 108 leaves exactly 8, the smallest width accepted. The refused move did not end the resize,
    // so this one still takes effect.
    move(108, 250, true);
    EXPECT_EQ((rectangle{100, 100, 108, 400}), rect_of(picture));
    release(108, 250);
}

TEST_F(canvas_ui, the_handle_band_reaches_5_pixels_outside_the_selected_picture)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(select_picture_at(300, 300));
    press(97, 250);  // 3 outside the left edge
    EXPECT_TRUE(canvas->resizing());
    EXPECT_TRUE(chosen(frame->edits, picture));
    // A release without a move must leave the edge at 100, or the next press at 94 would no longer
    // be 6 pixels outside.
    release(97, 250);

    press(94, 250);  // 6 outside: empty board, where a band starts
    EXPECT_FALSE(canvas->resizing());
    EXPECT_TRUE(canvas->banding());
    // The press counts as one on empty board, so the selection is cleared, which also sets up the
    // unselected picture for the last part.
    EXPECT_FALSE(chosen(frame->edits, picture));
    release(94, 250);

    // A press near the edge of an unselected picture selects it and starts a resize at once.
    press(102, 250);
    EXPECT_TRUE(chosen(frame->edits, picture));
    EXPECT_TRUE(canvas->resizing());
    EXPECT_EQ(block_handle::left, canvas->resize_handle());
    release(102, 250);
}

TEST_F(canvas_ui, the_handles_of_the_selected_picture_win_over_a_picture_above_it)
{
    image_block& below = add_picture(80, 60, {100, 100, 500, 400});
    image_block& above = add_picture(80, 60, {450, 100, 700, 400}, 0xFF0000);
    // (200, 200) lies in the lower picture alone; the upper one starts at x = 450.
    ASSERT_TRUE(select_picture_at(200, 200));
    ASSERT_TRUE(chosen(frame->edits, below));
    // The point is on the selected picture's right edge and also 50 pixels inside the picture
    // above it. Going by stacking order alone, the press would select the upper one.
    press(500, 250);
    EXPECT_TRUE(canvas->resizing());
    EXPECT_TRUE(chosen(frame->edits, below));
    EXPECT_FALSE(chosen(frame->edits, above));
    release(500, 250);
}

// Every way the canvas changes the board marks it modified (the wheel, Delete and the
// context commands once did not, and closing dropped their changes without asking), and
// Undo takes each back to the board last saved.
TEST_F(canvas_ui, every_route_that_changes_the_board_marks_it_and_undo_takes_it_back)
{
    image_block& lower = add_picture(80, 60, {100, 100, 500, 400});
    // A second picture is needed for the routes that bring one to the front, since with a single
    // picture the order could not change and no step would be recorded.
    add_picture(80, 60, {450, 420, 600, 500});
    text_block& caption = add_caption(600, 100);
    const struct {
        const char* name;
        bool on_caption;
        std::function<void()> act;
        // The undo step's name, which shows that the route made the intended edit and not just
        // some change.
        const wchar_t* step;
    } routes[] = {
        {"drag", false, [&] { press(200, 200); move(250, 260); release(250, 260); }, L"Move Picture"},
        {"drag a caption", true, [&] { press(605, 105); move(625, 135); release(625, 135); }, L"Move Caption"},
        {"resize", false, [&] { press(500, 250); move(450, 250, true); release(450, 250); }, L"Resize Picture"},
        {"wheel", false, [&] { wheel(120); }, L"Picture Distance Scale"},
        {"shift wheel", false, [&] { wheel(-120, true); }, L"Picture Blending Scale"},
        {"wheel on a caption", true, [&] { wheel(-120); }, L"Caption Size"},
        {"shift wheel on a caption", true, [&] { wheel(-120, true); }, L"Caption Transparency"},
        {"Delete key", false, [&] { key(WXK_DELETE); }, L"Delete Picture"},
        {"Delete key on a caption", true, [&] { key(WXK_DELETE); }, L"Delete Caption"},
        {"Delete Image", false, [&] { command(id_delete_selection); }, L"Delete Picture"},
        {"Prioritize Image", false, [&] { command(id_prioritize_image); }, L"Bring Picture to Front"},
        {"Use Original Size", false, [&] { command(id_use_original_size); }, L"Use Original Size"},
        {"double click", false, [&] { mouse(wxEVT_LEFT_DCLICK, 200, 200); }, L"Bring Picture to Front"},
        {"Insert Text here", false, [&] { command(id_insert_text_here); }, L"Insert Caption"},
        {"Edit > Delete Selected", false, [&] { frame->ProcessCommand(id_delete_selected); }, L"Delete Picture"},
    };
    // Each route starts from the same board because the one before it was undone. A route whose
    // undo is incomplete would therefore disturb those after it.
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        if (r.on_caption)
            frame->edits.select(board().text_blocks->id_at(0));
        else
            frame->edits.select(board().image_blocks->id_at(0));
        // The selection is made first and the state then marked as saved, so the modified flag and
        // the title's star can come only from the route itself.
        frame->edits.mark_saved();
        // Taken by value before the route runs, as lower is a live reference that moves with the
        // picture.
        const rectangle placed = rect_of(lower);
        ASSERT_FALSE(frame->GetTitle().EndsWith("*"));

        r.act();
        EXPECT_TRUE(frame->modified());
        EXPECT_TRUE(frame->GetTitle().EndsWith("*"));
        EXPECT_EQ(r.step, frame->edits.undo_name());

        // Undo runs through the frame's menu command, so its wiring is covered along with the
        // edits object.
        ASSERT_TRUE(frame->ProcessCommand(id_undo));
        EXPECT_FALSE(frame->modified());
        EXPECT_FALSE(frame->GetTitle().EndsWith("*"));
        ASSERT_EQ(2u, board().image_blocks->size());
        // Compares the address: after an undone delete or reorder the same block object must be
        // back at the bottom of the list. The checks below, and the later routes, still read
        // through the reference lower.
        EXPECT_EQ(&lower, board().image_blocks->blocks()[0].get());
        EXPECT_EQ(placed, rect_of(lower));
        // 5 and 4 are the scales a new picture starts with, so these catch a wheel step that was
        // not fully taken back.
        EXPECT_EQ(5, lower.distance_scale());
        EXPECT_EQ(4, lower.mask_scale());
        ASSERT_EQ(1u, board().text_blocks->size());
        EXPECT_EQ(72, caption.font_size);
        EXPECT_EQ(1.0f, caption.transparency);
        EXPECT_EQ(600, caption.x);
    }
}

TEST_F(canvas_ui, a_press_or_a_move_that_changes_nothing_leaves_the_board_unmodified)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    frame->edits.mark_saved();
    press(200, 200);
    EXPECT_TRUE(chosen(frame->edits, picture));
    EXPECT_TRUE(canvas->dragging());
    EXPECT_FALSE(frame->modified());  // a press alone changes nothing
    // The travel is 50 and 60, so 100..500 by 100..400 becomes 150..550 by 160..460. The board
    // counts as modified already during the drag, before the release.
    move(250, 260);
    EXPECT_EQ((rectangle{150, 160, 550, 460}), rect_of(picture));
    EXPECT_TRUE(frame->modified());
    // The drag ends where it began, so it must leave neither a modified mark nor an undo step that
    // would do nothing.
    move(200, 200);  // and back to where it lay
    release(200, 200);
    EXPECT_FALSE(frame->modified());
    EXPECT_FALSE(frame->edits.can_undo());

    move(10, 10);  // moves without a button held
    // This press also clears the selection, which the wheel and Delete checks below depend on.
    press(20, 20);  // a drag on empty board
    move(30, 30);
    release(30, 30);
    wheel(120);  // nothing selected any more
    key(WXK_DELETE);
    EXPECT_FALSE(frame->modified());
    EXPECT_FALSE(frame->edits.can_undo());
    EXPECT_EQ(1u, board().image_blocks->size());
}

TEST_F(canvas_ui, the_delete_key_waits_for_the_end_of_a_drag)
{
    add_picture(80, 60, {100, 100, 500, 400});
    add_caption(600, 100);
    press(200, 200);
    ASSERT_TRUE(canvas->dragging());
    // Deleting the picture now would take away the block the drag is moving, so the key has no
    // effect until the button is up.
    key(WXK_DELETE);
    EXPECT_EQ(1u, board().image_blocks->blocks().size());
    release(200, 200);
    // An ordinary character with the picture selected must not delete it.
    key('x');
    EXPECT_EQ(1u, board().image_blocks->blocks().size());
    key(WXK_DELETE);
    EXPECT_TRUE(board().image_blocks->blocks().empty());
    EXPECT_EQ(1u, board().text_blocks->blocks().size());
    // After the delete the selection is empty and does not pass to the caption, so a second Delete
    // must leave the caption alone.
    key(WXK_DELETE);  // nothing selected: nothing happens
    EXPECT_EQ(1u, board().text_blocks->blocks().size());
}

// Menu shortcuts reach the menu only if the canvas, which takes every key, lets them by.
TEST_F(canvas_ui, ctrl_and_alt_keys_are_left_to_the_menu)
{
    add_picture(80, 60, {100, 100, 500, 400});
    // Press and release leave the picture selected, so the count at the end would show a key
    // wrongly taken for Delete.
    press(200, 200);
    release(200, 200);
    // What counts is Ctrl or Alt: Shift alone, a plain letter and F1 are consumed, while Ctrl with
    // Shift is still passed on.
    struct { int code, modifiers; bool passed_on; } cases[] = {
        {'q', wxMOD_CONTROL, true}, {'S', wxMOD_CONTROL | wxMOD_SHIFT, true}, {'f', wxMOD_ALT, true},
        {'q', wxMOD_NONE, false}, {'Q', wxMOD_SHIFT, false}, {WXK_F1, wxMOD_NONE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passed_on, key(c.code, c.modifiers)) << c.code << " " << c.modifiers;
    EXPECT_EQ(1u, board().image_blocks->blocks().size());
}

TEST_F(canvas_ui, the_context_menu_is_about_the_selected_item)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    add_picture(80, 60, {600, 100, 700, 200});
    text_block& caption = add_caption(100, 450);
    // The extents are relative to the caption's position, so its far corner on the board is (100 +
    // right, 450 + bottom).
    const text_extent box = caption.measure();

    const struct {
        const char* name;
        int select;  // 0 nothing, 1 the first picture, 2 the caption
        wxPoint at;
        std::vector<std::wstring> labels;
        std::vector<int> ids;
    } cases[] = {
        {"selected picture", 1, {300, 300}, picture_menu, {2022, 2023, 2024}},
        {"selected picture's corner", 1, {500, 400}, picture_menu, {2022, 2023, 2024}},
        {"unselected picture", 1, {650, 150}, insert_menu, {2020, 2021}},
        {"empty board", 1, {550, 300}, insert_menu, {2020, 2021}},
        {"nothing selected, on a picture", 0, {300, 300}, insert_menu, {2020, 2021}},
        {"selected caption", 2, {101, 451}, caption_menu, {2024}},
        {"selected caption's far corner", 2, {100 + box.right, 450 + box.bottom}, caption_menu, {2024}},
        {"unselected caption", 1, {101, 451}, insert_menu, {2020, 2021}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a case never inherits the selection of the one before it.
        frame->edits.deselect_all();
        if (c.select == 1)
            choose(frame->edits, picture);
        if (c.select == 2)
            choose(frame->edits, caption);
        // Emptied before the press: if no menu were presented, the labels of the previous case
        // could otherwise still match.
        menu_labels.clear();
        right_press(c.at.x, c.at.y);
        EXPECT_EQ(c.labels, menu_labels);
        EXPECT_EQ(c.ids, menu_ids);
        EXPECT_EQ(c.at, menu_at);
        // The right press leaves the selection as it was.
        EXPECT_EQ(c.select == 1, chosen(frame->edits, picture));
        EXPECT_EQ(c.select == 2, chosen(frame->edits, caption));
    }
}

TEST_F(canvas_ui, a_right_press_ends_a_resize_but_keeps_the_mouse)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(select_picture_at(300, 300));
    press(500, 250);
    move(450, 250, true);
    // Makes sure the resize really is under way with a stale cache, or the checks after the right
    // press would prove nothing.
    ASSERT_FALSE(picture.cache_is_current());
    right_press(450, 250);
    EXPECT_FALSE(canvas->resizing());
    EXPECT_FALSE(canvas->dragging());
    EXPECT_EQ(block_handle::none, canvas->resize_handle());
    EXPECT_TRUE(picture.cache_is_current());
    // The left button is still down, so the capture is held until its release although the resize
    // is over.
    EXPECT_TRUE(canvas->mouse_captured);
    // With the resize ended this move must do nothing: the right edge stays at 450, where the last
    // resize move put it.
    move(400, 250, true);
    EXPECT_EQ(450, picture.right());
    release(400, 250);
    EXPECT_FALSE(canvas->mouse_captured);
}

TEST_F(canvas_ui, menu_commands_reach_the_board_operations)
{
    image_block& lower = add_picture(80, 60, {100, 100, 300, 300});
    add_picture(80, 60, {200, 200, 400, 400});
    choose(frame->edits, lower);
    command(id_prioritize_image);
    // The last block in the list is the topmost, so bringing a picture to the front moves it to
    // the back of the vector.
    EXPECT_EQ(&lower, board().image_blocks->blocks().back().get());
    command(id_use_original_size);
    // The top-left corner stays and the size becomes the picture's 80 x 60: 100 + 80 = 180 and 100
    // + 60 = 160.
    EXPECT_EQ((rectangle{100, 100, 180, 160}), rect_of(lower));
    command(id_delete_selection);
    EXPECT_EQ(1u, board().image_blocks->blocks().size());
    EXPECT_TRUE(frame->modified());
}

TEST_F(canvas_ui, a_lost_capture_ends_the_drag_like_a_release)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(select_picture_at(300, 300));
    press(500, 250);
    move(450, 250, true);
    // Sent by hand in place of a capture taken away by the system. The handler has to finish the
    // resize, cache included, because no release will follow.
    wxMouseCaptureLostEvent lost(canvas->GetId());
    lost.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(canvas->resizing());
    EXPECT_FALSE(canvas->dragging());
    EXPECT_FALSE(canvas->mouse_captured);
    EXPECT_TRUE(picture.cache_is_current());
    move(300, 250, true);
    EXPECT_EQ(450, picture.right());
    // The event was synthetic, so wxWidgets still counts the canvas as holding the mouse although
    // the canvas has dropped its own flag. The test gives the capture back before the window is
    // destroyed.
    canvas->ReleaseMouse();
}

TEST_F(canvas_ui, the_wheel_steps_the_selected_picture_and_stops_at_the_ends)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    choose(frame->edits, picture);
    const struct {
        const char* name;
        bool shift;
        int rotation;
        // Both scales are given before and after, so each case also shows that the wheel left the
        // other one alone. Distance runs from 0 to 8 and blending from 0 to 6; a step past either
        // end keeps the value.
        std::int32_t mask_before, distance_before, mask_after, distance_after;
    } cases[] = {
        {"distance forward", false, 120, 4, 5, 4, 6},   {"distance at the end", false, 120, 4, 8, 4, 8},
        {"distance backward", false, -120, 4, 1, 4, 0}, {"distance at 0", false, -120, 4, 0, 4, 0},
        {"blend forward", true, 120, 4, 5, 5, 5},       {"blend at the end", true, 120, 6, 5, 6, 5},
        {"blend backward", true, -120, 1, 5, 0, 5},     {"blend at 0", true, -120, 0, 5, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly on the block, not through the edits, so a case can begin at an end without
        // wheel steps to get there.
        picture.set_mask_scale(c.mask_before);
        picture.set_distance_scale(c.distance_before);
        wheel(c.rotation, c.shift);
        EXPECT_EQ(c.mask_after, picture.mask_scale());
        EXPECT_EQ(c.distance_after, picture.distance_scale());
    }
    EXPECT_TRUE(frame->modified());
}

TEST_F(canvas_ui, the_wheel_steps_the_selected_caption_size_and_transparency)
{
    text_block& caption = add_caption(100, 100);
    choose(frame->edits, caption);
    // Sizes step through a table and not by a fixed amount: 24 goes to 28, and 72 goes back to 48.
    // A value missing from the table behaves as if it lay before the first entry: 16 forward
    // becomes 8 and backward stays 16, just as 0.35 becomes 0.1 or stays.
    const struct {
        const char* name;
        bool shift;
        int rotation;
        std::int32_t size_before;
        float transparency_before;
        std::int32_t size_after;
        float transparency_after;
    } cases[] = {
        {"size forward", false, 120, 24, 1.0f, 28, 1.0f},
        {"size at the top", false, 120, 72, 1.0f, 72, 1.0f},
        {"size backward", false, -120, 72, 1.0f, 48, 1.0f},
        {"size at the bottom", false, -120, 8, 1.0f, 8, 1.0f},
        {"size off the table forward", false, 120, 16, 1.0f, 8, 1.0f},
        {"size off the table backward", false, -120, 16, 1.0f, 16, 1.0f},
        {"transparency backward", true, -120, 72, 1.0f, 72, 0.9f},
        {"transparency at the top", true, 120, 72, 1.0f, 72, 1.0f},
        {"transparency at the bottom", true, -120, 72, 0.1f, 72, 0.1f},
        {"transparency off the table forward", true, 120, 72, 0.35f, 72, 0.1f},
        {"transparency off the table backward", true, -120, 72, 0.35f, 72, 0.35f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        caption.font_size = c.size_before;
        caption.transparency = c.transparency_before;
        wheel(c.rotation, c.shift);
        EXPECT_EQ(c.size_after, caption.font_size);
        // The floats are compared exactly, so a step must land on the very value 0.9f; one reached
        // by arithmetic might differ in the last bit.
        EXPECT_EQ(c.transparency_after, caption.transparency);
    }
}

TEST_F(canvas_ui, the_wheel_with_nothing_selected_changes_nothing)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    text_block& caption = add_caption(100, 100);
    // Both items lie under the wheel's point at (105, 105), so this shows that the wheel acts on
    // the selection and not on what the pointer is over.
    wheel(120);
    wheel(-120, true);
    EXPECT_EQ(5, picture.distance_scale());
    EXPECT_EQ(4, picture.mask_scale());
    EXPECT_EQ(72, caption.font_size);
    EXPECT_EQ(1.0f, caption.transparency);
    EXPECT_FALSE(frame->modified());
}

TEST_F(canvas_ui, a_double_click_brings_the_selection_to_the_top)
{
    image_block& lower = add_picture(80, 60, {100, 100, 300, 300});
    add_picture(80, 60, {200, 200, 400, 400});
    // The click selects the lower picture, as (150, 150) is outside the one above it. The double
    // click then works on that selection.
    press(150, 150);
    release(150, 150);
    mouse(wxEVT_LEFT_DCLICK, 150, 150);
    EXPECT_EQ(&lower, board().image_blocks->blocks().back().get());
    EXPECT_TRUE(chosen(frame->edits, lower));
}

TEST_F(canvas_ui, insert_text_goes_to_the_middle_of_the_view_or_to_the_pointer)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    choose(frame->edits, picture);
    // An earlier caption is on the board, so the count and back() must show that a new one was
    // appended and not that the old one was changed.
    add_caption(0, 0);
    frame->edits.mark_saved();

    canvas->insert_text(false);
    // The list holds its blocks by pointer, so this reference stays valid when the next insertion
    // makes the vector grow.
    text_block& middle = *board().text_blocks->blocks().back();
    EXPECT_EQ(2u, board().text_blocks->blocks().size());
    EXPECT_EQ(L"Sample", middle.text);
    EXPECT_EQ(L"Venus", middle.font_name);
    EXPECT_EQ(frame->fonts.font_by_name(L"Venus"), middle.font);
    EXPECT_EQ(72, middle.font_size);
    EXPECT_TRUE(chosen(frame->edits, middle));
    EXPECT_FALSE(chosen(frame->edits, picture));
    EXPECT_TRUE(frame->modified());
    // The view leaves the scroll bars' strips out.
    const wxSize view(canvas->geometry().view_width(), canvas->geometry().view_height());
    const text_extent box = middle.measure();
    // Half the caption's extent is taken off the view's middle, so the text is centred there and
    // does not merely start there.
    EXPECT_EQ(view.GetWidth() / 2 - (box.right - box.left) / 2, middle.x);
    EXPECT_EQ(view.GetHeight() / 2 - (box.bottom - box.top) / 2, middle.y);

    // A menu command carries no position, so the canvas has to ask where the pointer is. The real
    // pointer is therefore moved, and settle() gives the move time to arrive.
    canvas->WarpPointer(123, 145);
    settle(canvas);
    const wxPoint pointer = canvas->ScreenToClient(wxGetMousePosition());
    // Fatal, so that a display which ignores the warp is reported as such and not as a misplaced
    // caption.
    ASSERT_EQ(wxPoint(123, 145), pointer) << "the X server did not move the pointer";
    command(id_insert_text_here);
    text_block& here = *board().text_blocks->blocks().back();
    EXPECT_EQ(3u, board().text_blocks->blocks().size());
    // The extent measured for the first caption serves here too, since both have the same text,
    // font and size.
    EXPECT_EQ(123 - (box.right - box.left) / 2, here.x);
    EXPECT_EQ(145 - (box.bottom - box.top) / 2, here.y);
    EXPECT_FALSE(chosen(frame->edits, middle));
}

// A cancelled dialog or a refused file changes nothing, so it no longer marks the board.
TEST_F(canvas_ui, insert_image_places_the_chosen_picture_and_a_refused_one_changes_nothing)
{
    // A caption is selected first, so the insertion must move the selection from one kind of item
    // to the other.
    choose(frame->edits, add_caption(0, 0));
    write_bytes(work.file("wide.bmp"), solid_bmp(40, 20, 0x00FF00));
    const wxSize view(canvas->geometry().view_width(), canvas->geometry().view_height());

    // wxTEST_DIALOG answers the modal dialogs the call opens, in the order given, and reports a
    // failure if an expected one does not appear.
    wxTEST_DIALOG(frame->insert_image(false), wxExpectModal<wxFileDialog>(wxString(work.wfile("wide.bmp"))));
    ASSERT_EQ(1u, board().image_blocks->blocks().size());
    const image_block& placed = *board().image_blocks->blocks()[0];
    // The 40 x 20 picture is centred in the view at its own size, so it reaches 20 pixels to
    // either side of the middle and 10 above and below.
    EXPECT_EQ((rectangle{view.GetWidth() / 2 - 20, view.GetHeight() / 2 - 10, view.GetWidth() / 2 + 20,
                         view.GetHeight() / 2 + 10}),
              rect_of(placed));
    EXPECT_TRUE(chosen(frame->edits, placed));
    EXPECT_EQ(nullptr, testing::selected_caption(frame->edits));
    EXPECT_TRUE(frame->modified());

    const struct {
        const char* name;
        std::string file;
        std::string bytes;
        bool cancel;
        // Null for the cancelled case, which must end without a message; elsewhere %s is replaced
        // by the file's full path.
        const wchar_t* message;
    } refused[] = {
        {"cancelled", "", "", true, nullptr},
        {"gif", "still.gif", "GIF89a", false, L"Unsupported image file: %s."},
        {"unreadable png", "broken.png", "not a picture", false, L"Unsupported image file: %s."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        frame->edits.mark_saved();
        if (c.cancel) {
            wxTEST_DIALOG(frame->insert_image(false), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
        } else {
            write_bytes(work.file(c.file), c.bytes);
            const std::wstring path = work.wfile(c.file);
            // Two dialogs are expected in turn: the file dialog that returns the path, then the
            // message box that refuses the file.
            wxTEST_DIALOG(frame->insert_image(false), wxExpectModal<wxFileDialog>(wxString(path)),
                          expect_message("Load Error", wxString(replace_all(c.message, L"%s", path))));
        }
        EXPECT_EQ(1u, board().image_blocks->blocks().size());
        EXPECT_FALSE(frame->modified());
    }
}

TEST_F(canvas_ui, new_board_takes_the_dialog_values_and_cancel_keeps_everything)
{
    add_picture(80, 60, {100, 100, 500, 400});
    add_caption(0, 0);
    frame->edits.mark_saved();
    const int width = board().board_width, height = board().board_height;

    // Starts as true, so the check for false can pass only if new_board() ran and its result was
    // stored.
    bool made = true;
    wxTEST_DIALOG(made = frame->new_board(), answer_dialog<mw_new_project>(0));
    EXPECT_FALSE(made);
    EXPECT_EQ(width, board().board_width);
    EXPECT_EQ(height, board().board_height);
    EXPECT_EQ(1u, board().image_blocks->blocks().size());
    EXPECT_EQ(1u, board().text_blocks->blocks().size());
    EXPECT_FALSE(frame->modified());

    // The frame's members are the same as before: new_board() fills the existing document, so
    // board() and canvas need not be fetched again.
    wxTEST_DIALOG(made = frame->new_board(), answer_board_dialog<mw_new_project>(640, 480, 0xFF112233u));
    EXPECT_TRUE(made);
    EXPECT_EQ(640, board().board_width);
    EXPECT_EQ(480, board().board_height);
    EXPECT_EQ(0xFF112233u, board().background);
    EXPECT_TRUE(board().image_blocks->blocks().empty());
    EXPECT_TRUE(board().text_blocks->blocks().empty());
    // Shown whole.
    EXPECT_EQ((view_rect{0, 0, 640, 480}), canvas->geometry().visible_board());
}

TEST_F(canvas_ui, project_settings_resize_the_board_and_leave_the_items)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    frame->edits.mark_saved();
    wxTEST_DIALOG(frame->edit_project_settings(), answer_dialog<mw_project_settings>(0));
    EXPECT_FALSE(frame->modified());

    // The new board is 64 x 100 and the picture starts at (100, 100), so the picture now lies
    // wholly outside it. Its placement must be kept and not clipped or moved.
    wxTEST_DIALOG(frame->edit_project_settings(),
                  answer_board_dialog<mw_project_settings>(64, 100, 0xFF000000u));
    EXPECT_EQ(64, board().board_width);
    EXPECT_EQ(100, board().board_height);
    EXPECT_EQ(0xFF000000u, board().background);
    EXPECT_EQ((rectangle{100, 100, 500, 400}), rect_of(picture));
    EXPECT_TRUE(frame->modified());
    // The board's new edges show at once: a small board lies centred in the surround.
    const view_geometry& g = canvas->geometry();
    // The surface is read without calling compose() here, so changing the settings must itself
    // have brought the pixels up to date.
    const pixel_surface s = canvas->surface.as_pixel_surface();
    auto at = [&s](std::int64_t x, std::int64_t y) { return s.pixels[x + s.width * y]; };
    // (63, 99) is the last pixel of the 64 x 100 board. One step right or one step down must
    // already show the surround.
    EXPECT_EQ(0xFF000000u, at(g.screen_x(63), g.screen_y(99)));
    EXPECT_EQ(board_view::surround, at(g.screen_x(64), g.screen_y(99)));
    EXPECT_EQ(board_view::surround, at(g.screen_x(63), g.screen_y(100)));
}

TEST_F(canvas_ui, errors_of_the_board_appear_over_the_frame)
{
    write_bytes(work.file("bad.png"), "nope");
    const std::wstring path = work.wfile("bad.png");
    // The insertion goes straight to the board, without the frame's file dialog, and the message
    // box must still appear. Its result is checked inside the macro, because the call has to run
    // while the dialog hook is in place.
    wxTEST_DIALOG(EXPECT_FALSE(testing::insert_picture(board(), path, 0, 0)),
                  expect_message("Load Error", wxString(L"Unsupported image file: " + path + L".")));
}

} // namespace
} // namespace quorvel

/*
 * Runs the incremental board view against a reference and demands equal pixels. The fixture makes
 * edits through the edits object, as a press, pointer moves and a release or as direct commands,
 * and then has the view update a screen buffer that lives on from step to step. The reference is
 * drawn from nothing each time, so anything the view wrongly kept or failed to redraw shows up as
 * a differing pixel. The tests vary zoom, scroll, view size and the limit on what the view may
 * keep, then look closely at single drags and at placeholders.
 */
#include "view/board_view.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "elements/image_block_list.h"
#include "elements/placeholder_box.h"
#include "elements/text_block_list.h"
#include "view/move_gesture.h"
#include "view/resize_gesture.h"
#include "view/view_board_fixture.h"
#include "view/view_scaler.h"

namespace quorvel::testing {
namespace {

// The screen as composing the whole board from nothing, scaling it and marking the selection gives it.
std::vector<std::uint32_t> full_screen(const board_document& board, const item_selection& selection,
                                       const view_geometry& g)
{
    std::vector<std::uint32_t> composed(std::size_t(board.board_width) * board.board_height);
    pixel_surface whole{composed.data(), board.board_width, board.board_height};
    // Frames stay hidden here because the marks are drawn after scaling, in screen pixels, further
    // down.
    board.compose(whole, 0, 0, selection_frames::hidden);
    std::vector<std::uint32_t> shown(std::size_t(g.view_width()) * g.view_height());
    pixel_surface screen{shown.data(), g.view_width(), g.view_height()};
    scale_view(g, {composed.data(), board.board_width, board.board_height, 0, 0}, screen,
               {0, 0, g.view_width(), g.view_height()}, board_view::surround);
    // Marks go on last, over the scaled picture. An id that is no picture is taken to be a caption
    // and dereferenced unchecked, so the selection must hold only ids of items on the board.
    for (const item_id id : selection) {
        view_rect frame;
        const image_block* picture = board.picture(id);
        if (picture) {
            frame = {picture->left(), picture->top(), picture->right(), picture->bottom()};
        } else {
            const text_block& t = *board.caption(id);
            const text_extent box = t.measure();
            frame = {t.x, t.y, std::int64_t(t.x) + box.right, std::int64_t(t.y) + box.bottom};
        }
        // Handles are asked for only when a picture is the sole selected item; captions and groups
        // get a bare frame.
        draw_marks(screen, marks_for(g, frame, picture && selection.size() == 1));
    }
    return shown;
}

class board_view_test : public ::testing::Test {
protected:
    // The order matters: the font files must be in the folder before they are loaded, and the
    // board is filled from the loaded fonts. A failed load returns early and leaves the board
    // unfilled.
    void SetUp() override
    {
        write_view_fonts(folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error)) << to_utf8(error);
        fill_view_board(edits, fonts, folder);
    }

    // Brings the view up to date and checks every pixel against the whole board composed
    // anew; the rectangles it reported must hold every pixel that changed.
    void check(const std::string& step)
    {
        SCOPED_TRACE(step);
        // The buffer is not cleared. After a change of width the old words sit in the wrong
        // columns, so the view has to repaint them to pass.
        screen.resize(std::size_t(g.view_width()) * g.view_height());
        pixel_surface surface{screen.data(), g.view_width(), g.view_height()};
        // Copied after the resize, so old and new pixels share one index; this is what the
        // reported rectangles are judged by.
        const std::vector<std::uint32_t> before = screen;
        const std::vector<view_rect> changed = view.update(board, edits.selection(), g, surface);
        const std::vector<std::uint32_t> expected = full_screen(board, edits.selection(), g);
        // A failed assertion returns from this function only; the caller carries on with its next
        // step.
        for (std::int64_t y = 0; y < g.view_height(); ++y)
            for (std::int64_t x = 0; x < g.view_width(); ++x) {
                const std::size_t i = std::size_t(y * g.view_width() + x);
                ASSERT_EQ(expected[i], screen[i]) << "pixel " << x << ", " << y;
                if (before.size() == screen.size() && before[i] != screen[i]) {
                    bool reported = false;
                    // Right and bottom are exclusive: a rectangle from 10 to 20 covers columns 10
                    // to 19.
                    for (const view_rect& r : changed)
                        reported = reported || (r.left <= x && x < r.right && r.top <= y && y < r.bottom);
                    ASSERT_TRUE(reported) << "unreported change at " << x << ", " << y;
                }
            }
    }

    // A press as the canvas makes it: the item under the point selected, unless it is
    // among the selection already, and a drag of the selection begun, or a resize when the
    // point lies on an edge of the one selected picture.
    void press(std::int32_t x, std::int32_t y)
    {
        const item_id under = board.item_at(x, y);
        const image_block* picture = board.picture(under);
        const block_handle handle = picture ? picture->hit_handle(x, y) : block_handle::none;
        // A press on a handle selects that picture alone even when it was already part of a group,
        // since a resize works on one picture.
        if (!edits.selection().contains(under) || handle != block_handle::none)
            edits.select(under);
        if (handle != block_handle::none)
            resizing = std::make_unique<resize_gesture>(edits, under, handle);
        else
            moving = std::make_unique<move_gesture>(edits, x, y);
    }
    void pointer_to(std::int32_t x, std::int32_t y, bool keep_aspect = false)
    {
        // A resize takes precedence over a move, and with no gesture begun the call does nothing.
        // The aspect flag has no effect on a move.
        if (resizing)
            resizing->to(edits, x, y, keep_aspect);
        else if (moving)
            moving->to(edits, x, y);
    }
    void release()
    {
        // Both gestures are dropped after the commit. A resize left behind would capture the
        // pointer moves of the next drag, because pointer_to looks at it first.
        edits.commit_preview();
        moving.reset();
        resizing.reset();
    }

    // A point on an item, to press it.
    std::pair<std::int32_t, std::int32_t> point_on(std::size_t position)
    {
        // Positions count the pictures first, then the captions: with 6 pictures, position 7 is
        // the caption at index 1. The point is the item's middle, but press looks it up again, so
        // where items overlap another one may be taken.
        const std::size_t pictures = board.image_blocks->size();
        if (position < pictures) {
            const image_block& b = *board.image_blocks->blocks()[position];
            return {b.left() + b.width() / 2, b.top() + b.height() / 2};
        }
        const text_block& t = *board.text_blocks->blocks()[position - pictures];
        const text_extent box = t.measure();
        return {t.x + box.right / 2, t.y + box.bottom / 2};
    }

    void random_steps(std::uint32_t seed, int count)
    {
        // The generator's output is fixed by the standard, and the plain remainder below avoids
        // library distributions, whose results differ between implementations. A failing seed can
        // thus be run again.
        std::mt19937 random(seed);
        // Gives 0 to n - 1, or 0 for an empty range without drawing a number. Callers must still
        // check that index 0 exists.
        auto pick = [&](int n) { return n > 0 ? int(random() % std::uint32_t(n)) : 0; };
        for (int step = 0; step < count; ++step) {
            const std::size_t items = board.image_blocks->size() + board.text_blocks->size();
            const int action = pick(10);
            const std::string name = "step " + std::to_string(step) + " action " + std::to_string(action);
            // Actions 0 to 5 work on items, so an emptied board is refilled by undoing. The later
            // actions may run on an empty board.
            if (items == 0 && action < 6) {
                edits.undo();
                check(name + " undo");
                continue;
            }
            switch (action) {
            case 0:
            case 1: {  // a drag of a few pointer moves, of one item or of several
                auto [x, y] = point_on(std::size_t(pick(int(items))));
                if (action == 1) {
                    item_selection several;
                    for (const item_id id : board.all_items())
                        if (pick(2))
                            several.add(id);
                    // The item under the point always joins the group, so that press finds it
                    // selected and drags the whole group instead of replacing the selection.
                    several.add(board.item_at(x, y));
                    edits.select(several);
                }
                press(x, y);
                check(name + " press");
                for (int move = 0, moves = 1 + pick(4); move < moves; ++move) {
                    // Each move shifts the pointer by -40 to 40 across and -30 to 30 down, counted
                    // from its last place.
                    x += pick(81) - 40;
                    y += pick(61) - 30;
                    pointer_to(x, y);
                    check(name + " drag");
                }
                release();
                break;
            }
            case 2: {  // a resize from an edge or corner of a picture
                if (board.image_blocks->empty())
                    break;
                const std::size_t index = std::size_t(pick(int(board.image_blocks->size())));
                edits.select(board.image_blocks->id_at(index));
                const image_block& b = *board.image_blocks->blocks()[index];
                // The start point is copied because the block changes under the resize. When both
                // picks are 0 it is the picture's middle, where the press may begin a move
                // instead; the steps below serve either gesture.
                std::int32_t x = pick(2) ? b.right() : b.left() + b.width() / 2;
                std::int32_t y = pick(2) ? b.bottom() - 1 : b.top() + b.height() / 2;
                press(x, y);
                for (int move = 0, moves = 1 + pick(3); move < moves; ++move) {
                    x += pick(61) - 30;
                    y += pick(41) - 20;
                    // The aspect flag is picked anew for each move, so one gesture can switch
                    // between free and proportional sizing midway.
                    pointer_to(x, y, pick(2) != 0);
                    check(name + " resize");
                }
                release();
                break;
            }
            case 3:  // wheel steps on the selected item, or on all of them
                if (pick(3) == 0)
                    edits.select_all();
                else
                    edits.select(pick(2) && !board.text_blocks->empty() ? board.text_blocks->id_at(0)
                                                                         : board.image_blocks->id_at(0));
                for (int turn = 0, turns = 1 + pick(3); turn < turns; ++turn) {
                    edits.turn_wheel(pick(2) ? 120 : -120, pick(2) != 0);
                    check(name + " wheel");
                }
                break;
            case 4: {  // hide or show, or a new text
                const std::size_t index = std::size_t(pick(int(board.image_blocks->size())));
                // Without pictures the index is 0 and fails this test, which skips the change.
                if (index < board.image_blocks->size()) {
                    image_settings s = board.image_blocks->blocks()[index]->settings();
                    s.visible = !s.visible;
                    edits.change_picture(board.image_blocks->id_at(index), s, L"Visible");
                }
                if (!board.text_blocks->empty()) {
                    text_settings t = board.text_blocks->blocks()[0]->settings();
                    // The text gets longer each time, so its measured box, and with it any frame
                    // around it, changes too.
                    t.text += L"x";
                    t.colour.red = 0.5f;
                    edits.change_caption(board.text_blocks->id_at(0), t, L"Text");
                }
                break;
            }
            case 5: {  // some items, or one, or none, to the front
                item_selection chosen;
                for (const item_id id : board.all_items())
                    if (pick(3) == 0)
                        chosen.add(id);
                edits.select(chosen);
                edits.bring_selection_to_front();
                break;
            }
            case 6:
                // Acts on whatever selection the earlier steps left, which may be empty.
                edits.delete_selection();
                break;
            case 7:
                edits.undo();
                break;
            case 8:
                edits.redo();
                break;
            case 9: {  // the view moves: scrolled, zoomed about a point, resized
                const int how = pick(3);
                // Only the geometry changes here, not the board. A new view size reaches the
                // screen buffer in the next check.
                if (how == 0)
                    g.scroll_by(pick(101) - 50, pick(101) - 50);
                else if (how == 1)
                    g.zoom_about(pick(2) ? zoom_in_step(g.zoom()) : zoom_out_step(g.zoom()), pick(g.view_width()),
                                 pick(g.view_height()));
                else
                    g.set_view(g.view_width() + pick(41) - 20, g.view_height() + pick(41) - 20);
                break;
            }
            }
            // Also covers what release committed, since the drag and resize cases check only
            // before it.
            check(name);
        }
    }

    // Members are built in this order and destroyed in reverse: board and notices must come before
    // the edits bound to them, and the gestures go first at the end.
    temp_folder folder;
    board_fonts fonts;
    board_document board;
    quiet_notices notices;
    board_edits edits{board, notices};
    view_geometry g;
    board_view view;
    // Holds the result of the last update, which the next one builds on; tests must not clear it
    // between steps.
    std::vector<std::uint32_t> screen;
    // At most one of these two is set between a press and its release.
    std::unique_ptr<move_gesture> moving;
    std::unique_ptr<resize_gesture> resizing;
};

TEST_F(board_view_test, the_incremental_view_equals_a_full_compose_after_random_gestures)
{
    // The ratios include ones such as 2 to 3 and 5 to 19, where neither side divides the other and
    // board and screen pixels do not line up evenly.
    const struct {
        zoom_ratio zoom;
        std::int32_t view_w, view_h;
        std::int64_t scroll_x, scroll_y;
    } starts[] = {
        {{1, 1}, 250, 180, 60, 40}, {{1, 2}, 230, 170, 0, 0}, {{2, 3}, 300, 150, 30, 0},
        {{5, 19}, 120, 90, 0, 0},   {{3, 1}, 310, 220, 400, 300}, {{3, 2}, 500, 400, 0, 0},
    };
    std::uint32_t seed = 100;
    // The board is not reset between starts, so each run continues from the edits of the one
    // before, with a seed of its own.
    for (const auto& start : starts) {
        SCOPED_TRACE(zoom_percent(start.zoom));
        g.set_board(board.board_width, board.board_height);
        g.set_view(start.view_w, start.view_h);
        g.zoom_about(start.zoom, 0, 0);
        // Scrolling comes last because zooming about a point can itself move the scroll position.
        g.scroll_to(start.scroll_x, start.scroll_y);
        view.forget_screen();
        check("start");
        random_steps(seed++, 40);
    }
}

TEST_F(board_view_test, a_board_kept_only_around_the_view_or_not_at_all_shows_the_same)
{
    g.set_board(board.board_width, board.board_height);
    // This view has 150 x 120 = 18000 pixels, which lies between the two limits set below, 60000
    // and 5000, so each limit leads to a different way of keeping the board.
    g.set_view(150, 120);
    g.zoom_about({3, 2}, 0, 0);
    // Too large to keep whole: a region around the view, moved as the view moves.
    view.whole_limit = 60000;
    check("around the view");
    random_steps(7, 40);
    // Too large to keep even the view: composed in bands on every change.
    view.whole_limit = 5000;
    // Without this, content kept under the larger limit could still serve the next update.
    view.forget();
    check("in bands");
    random_steps(8, 20);
}

TEST_F(board_view_test, a_drag_composes_only_what_it_touched)
{
    g.set_board(board.board_width, board.board_height);
    g.set_view(400, 300);
    // The first update has to paint everything; doing it here leaves only the drag's changes for
    // the update measured below.
    check("start");
    press(150, 120);
    // A reference, so it gives the new place after the pointer moves, while the rectangle below
    // keeps the old one. Board and screen rectangles are compared directly, which needs an
    // unzoomed, unscrolled view.
    const image_block& dragged = *board.picture(edits.selection().first());
    const view_rect before{dragged.left(), dragged.top(), dragged.right(), dragged.bottom()};
    std::vector<std::uint32_t> screen_before = screen;
    pointer_to(152, 121);
    pixel_surface surface{screen.data(), 400, 300};
    const std::vector<view_rect> changed = view.update(board, edits.selection(), g, surface);
    // The picture's old and new place and the frame around them; nothing else was drawn again.
    const view_rect reach = grown(bounding(before, {dragged.left(), dragged.top(), dragged.right(), dragged.bottom()}), 5);
    for (const view_rect& r : changed)
        EXPECT_TRUE(reach.contains(r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    // An empty list would pass the loop above without testing anything.
    EXPECT_FALSE(changed.empty());
    release();
}

// While one picture keeps changing, the view mixes it straight over the board below it with
// its mask's opacities kept; a change of its strength, distance or size, and undo, must
// show as composing anew does.
TEST_F(board_view_test, a_picture_changed_between_drag_steps_shows_as_composed_anew)
{
    g.set_board(board.board_width, board.board_height);
    g.set_view(400, 300);
    check("start");
    const std::size_t radial = 4;  // 80 x 60 at (220, 200), Radial
    ASSERT_EQ(board.image_blocks->blocks()[radial]->mask_type(), mask_kind::radial);
    // The point is looked up on each call because earlier drags moved the picture. Both steps
    // count from the press: offsets 3 and 2 put the pointer at +3, +2 and then at +6, +4. Checking
    // after each one tests the start of a drag apart from its continuation.
    auto drag = [&](const std::string& name, std::int32_t dx, std::int32_t dy) {
        auto [x, y] = point_on(radial);
        press(x, y);
        pointer_to(x + dx, y + dy);
        check(name + ", first step");
        pointer_to(x + 2 * dx, y + 2 * dy);
        check(name + ", second step");
        release();
    };
    drag("drag", 3, 2);
    // The wheel acts on the selection, which the drag before it left on this picture.
    edits.turn_wheel(120, false);
    check("stronger");
    drag("drag after the strength", -4, 1);
    edits.turn_wheel(-120, true);
    check("another distance");
    drag("drag after the distance", 2, -3);
    const image_block& picture = *board.image_blocks->blocks()[radial];
    // At half height on the right line only the right edge is grabbed, so the width changes and
    // the height does not.
    press(picture.right(), picture.top() + picture.height() / 2);
    pointer_to(picture.right() + 17, picture.top() + picture.height() / 2, false);
    release();
    check("wider");
    drag("drag after the resize", 5, 5);
    for (int step = 0; step < 4; ++step) {
        edits.undo();
        check("undo " + std::to_string(step));
    }
    drag("drag after the undos", -3, -3);
}

// A picture whose file was not found shows on screen as a grey box with both diagonals, in
// its place in the stacking order (exports leave it out); it had drawn nothing.
TEST_F(board_view_test, a_placeholder_shows_as_a_grey_box_with_a_cross)
{
    image_block& missing = *board.image_blocks->blocks()[5];  // the topmost picture, 280..320 x 130..170
    missing.become_placeholder(config_element(L"block"));
    g.set_board(board.board_width, board.board_height);
    // With the view as large as the board and no zoom, screen and board pixels coincide, and the
    // reference can be composed without scaling.
    g.set_view(board.board_width, board.board_height);
    screen.resize(std::size_t(board.board_width) * board.board_height);
    pixel_surface surface{screen.data(), board.board_width, board.board_height};
    view.update(board, edits.selection(), g, surface);

    std::vector<std::uint32_t> expected(screen.size());
    pixel_surface reference{expected.data(), board.board_width, board.board_height};
    board.compose(reference, 0, 0, selection_frames::hidden);
    // Drawing the box after everything else matches its place in the stack only because this
    // picture is the topmost. No marks are added, as nothing is selected yet.
    placeholder_box::draw(reference, missing.left(), missing.top(), missing.right(), missing.bottom());
    EXPECT_EQ(placeholder_box::line_colour, expected[std::size_t(missing.top()) * board.board_width + missing.left()]);
    // In a box 40 pixels square, row 5 meets the diagonals near columns 5 and 34, so column 20 is
    // plain fill.
    EXPECT_EQ(placeholder_box::fill_colour,
              expected[std::size_t(missing.top() + 5) * board.board_width + missing.left() + 20]);
    for (std::size_t i = 0; i < screen.size(); ++i)
        ASSERT_EQ(expected[i], screen[i]) << "pixel " << i % board.board_width << ", " << i / board.board_width;

    // Moved, it is drawn where it went and nothing of it stays behind.
    const std::int32_t left = missing.left();
    press(missing.left() + 20, missing.top() + 20);
    // Pressed at +20, +20 and taken to -20, +50, the box moves 40 left and 30 down, from 280, 130
    // to 240, 160.
    pointer_to(missing.left() - 20, missing.top() + 50);
    release();
    ASSERT_EQ(left - 40, missing.left());
    view.update(board, edits.selection(), g, surface);
    // The same buffer is composed again, which must paint over the box at its old place before the
    // new one is drawn.
    board.compose(reference, 0, 0, selection_frames::hidden);
    placeholder_box::draw(reference, missing.left(), missing.top(), missing.right(), missing.bottom());
    // The press selected the picture, so its frame and handles now belong to the expected screen,
    // on top of the box.
    draw_marks(reference, marks_for(g, {missing.left(), missing.top(), missing.right(), missing.bottom()}, true));
    for (std::size_t i = 0; i < screen.size(); ++i)
        ASSERT_EQ(expected[i], screen[i]) << "pixel " << i % board.board_width << ", " << i / board.board_width;
}

} // namespace
} // namespace quorvel::testing

/*
 * Checks how view_geometry maps screen pixels to board pixels and back through its origin and
 * zoom. The origin is the zoomed-board position of the view's top left pixel: negative where the
 * board is centred with a margin, and held between zero and the last origin where the board is
 * larger than the view. The tests set sizes, zoom and scroll position, then read the mapping back
 * after scrolling, zooming, resizing and fitting.
 */
#include "view/view_geometry.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

view_geometry geometry(std::int32_t board_w, std::int32_t board_h, std::int32_t view_w, std::int32_t view_h,
                       zoom_ratio zoom = {1, 1})
{
    // Both sizes come first because the limits on scrolling follow from them and the zoom. The
    // last scroll brings a large board to its top left corner; a board smaller than the view stays
    // centred in spite of it.
    view_geometry g;
    g.set_board(board_w, board_h);
    g.set_view(view_w, view_h);
    g.zoom_about(zoom, 0, 0);
    g.scroll_to(0, 0);
    return g;
}

TEST(view_geometry, a_board_smaller_than_the_view_is_centred)
{
    // Across, the origin is (300 - 800) / 2 = -250. Down, the spare 401 rows are odd: 200 go above
    // the board and 201 below, so the origin is -200.
    const view_geometry g = geometry(300, 200, 800, 601);
    EXPECT_EQ(-250, g.origin_x());
    EXPECT_EQ(-200, g.origin_y());
    EXPECT_EQ(0, g.board_x(250));
    EXPECT_EQ(299, g.board_x(549));
    EXPECT_EQ(-1, g.board_x(249));
    EXPECT_EQ(250, g.screen_x(0));
    EXPECT_EQ((view_rect{0, 0, 300, 200}), g.visible_board());
    EXPECT_EQ((view_rect{250, 200, 550, 400}), g.screen_of({0, 0, 300, 200}));
}

TEST(view_geometry, scroll_bars_show_only_for_an_axis_the_board_does_not_fit)
{
    // The strip of 16 leaves 784 x 584 when the other bar shows. A board of 801 x 600 needs the
    // bar across, and its 600 rows then no longer fit in 584, so one bar brings on the other.
    const struct {
        std::int64_t zoomed_w, zoomed_h;
        bool across, down;
    } cases[] = {
        {800, 600, false, false},   // exactly the client area
        {801, 600, true, true},     // too wide: the bar's strip leaves too little height
        {801, 584, true, false},    // too wide, low enough beside the strip
        {785, 601, true, true},     // too high: the strip leaves too little width
        {784, 601, false, true},    // too high, narrow enough beside the strip
        {5000, 100, true, false},
        {100, 5000, false, true},
        {5000, 5000, true, true},
    };
    for (const auto& c : cases) {
        const scroll_bars bars = scroll_bars_needed(c.zoomed_w, c.zoomed_h, 800, 600, 16);
        EXPECT_EQ(c.across, bars.across) << c.zoomed_w << " x " << c.zoomed_h;
        EXPECT_EQ(c.down, bars.down) << c.zoomed_w << " x " << c.zoomed_h;
    }
}

TEST(view_geometry, scrolling_stays_within_the_zoomed_board)
{
    view_geometry g = geometry(3000, 2000, 800, 600);
    // Down, the last origin is 2000 - 600 = 1400, which stops the 5000. The later step of 2500
    // across stops at 3000 - 800 = 2200.
    g.scroll_to(-50, 5000);
    EXPECT_EQ(0, g.origin_x());
    EXPECT_EQ(1400, g.origin_y());
    g.scroll_by(2500, -100);
    EXPECT_EQ(2200, g.origin_x());
    EXPECT_EQ(1300, g.origin_y());
    EXPECT_EQ((view_rect{2200, 1300, 3000, 1900}), g.visible_board());

    g.zoom_about({2, 1}, 0, 0);
    EXPECT_EQ(6000, g.zoomed_width());
    // Board pixel 2200 stays under the left edge.
    EXPECT_EQ(2200, g.board_x(0));
    EXPECT_EQ(6000 - 800, g.last_origin_x());
}

TEST(view_geometry, screen_pixels_map_to_the_board_pixel_under_their_centre)
{
    // The centre of screen pixel s lies at (s + 1/2) * board / screen, rounded down. At 1/4, pixel
    // 1 gives 1.5 * 4 = 6. Left of the board the rounding must still go down: at 4/1, pixel -1
    // gives -0.125 and so -1, not board pixel 0.
    const struct {
        zoom_ratio zoom;
        std::int64_t screen, board;
    } cases[] = {
        {{1, 1}, 7, 7},  {{4, 1}, 0, 0},  {{4, 1}, 3, 0},   {{4, 1}, 4, 1},   {{1, 4}, 0, 2},
        {{1, 4}, 1, 6},  {{3, 2}, 0, 0},  {{3, 2}, 1, 1},   {{3, 2}, 2, 1},   {{2, 3}, 1, 2},
        {{1, 1}, -1, -1}, {{4, 1}, -1, -1}, {{1, 4}, -1, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zoom_percent(c.zoom) + L" at " + std::to_wstring(c.screen));
        const view_geometry g = geometry(100000, 100000, 400, 300, c.zoom);
        // The expected numbers hold for an unscrolled view, so a different origin stops the test
        // here.
        ASSERT_EQ(0, g.origin_x());
        EXPECT_EQ(c.board, g.board_x(c.screen));
    }
}

TEST(view_geometry, zooming_about_the_pointer_keeps_the_board_point_under_it)
{
    // A board large enough that no limit moves the view at any zoom.
    for (zoom_ratio from = smallest_zoom;; from = zoom_in_step(from)) {
        for (const zoom_ratio to : {zoom_in_step(from), zoom_out_step(from)}) {
            for (const std::int64_t pointer : {0, 1, 2, 3, 117, 398, 399}) {
                SCOPED_TRACE(zoom_percent(from) + L" to " + zoom_percent(to) + L" at " + std::to_wstring(pointer));
                view_geometry g = geometry(16384, 16384, 400, 300, from);
                // Starts near the middle, away from both ends, even at the smallest zoom. The
                // remainder shifts the start by up to six pixels, so the pointer meets different
                // parts of a board pixel.
                g.scroll_to(g.zoomed_width() / 2 - 200 + pointer % 7, g.zoomed_height() / 2);
                const std::int64_t before = g.board_x(pointer);
                g.zoom_about(to, pointer, 150);
                // Where the view meets the end of its scrolling, the point may not stay.
                if (g.origin_x() <= 0 || g.origin_x() >= g.last_origin_x())
                    continue;
                const std::int64_t after = g.board_x(pointer);
                // The allowance when reduced is board / screen rounded up: at 2/3 it is (3 + 2 -
                // 1) / 2 = 2 board pixels.
                if (!to.reduces()) {
                    EXPECT_EQ(before, after);
                } else {
                    // Reduced, a screen pixel spans several board pixels: the pointer stays within it.
                    EXPECT_LE(std::llabs(after - before), (to.board + to.screen - 1) / to.screen);
                }
            }
        }
        // The largest zoom steps in to itself, so the loop has to end after testing it; a loop
        // condition would leave that zoom out.
        if (from == largest_zoom)
            break;
    }
}

TEST(view_geometry, a_new_view_size_keeps_the_board_point_at_the_centre)
{
    view_geometry g = geometry(4000, 3000, 800, 600, {3, 2});
    g.scroll_to(1234, 987);
    // The centre column is (1234 + 400.5) * 2 / 3, rounded down to 1089. Every view size here is
    // even, so its middle is a whole pixel and the resizes can return to exactly the starting
    // origin.
    const std::int64_t centre_x = g.board_x(400), centre_y = g.board_y(300);
    // Hiding a side pane widens the view; showing it again narrows it back.
    g.set_view(1100, 600);
    EXPECT_EQ(centre_x, g.board_x(550));
    g.set_view(800, 450);
    EXPECT_EQ(centre_x, g.board_x(400));
    EXPECT_EQ(centre_y, g.board_y(225));
    g.set_view(800, 600);
    EXPECT_EQ(1234, g.origin_x());
    EXPECT_EQ(987, g.origin_y());
}

TEST(view_geometry, fit_and_first_view_centre_the_board)
{
    // The width decides: 800 / 4000 = 1/5. The zoomed board is then 100 high, and (100 - 600) / 2
    // gives the origin of -250.
    view_geometry g = geometry(4000, 500, 800, 600, {2, 1});
    g.fit();
    EXPECT_EQ((zoom_ratio{1, 5}), g.zoom());
    EXPECT_EQ(0, g.origin_x());
    EXPECT_EQ(-250, g.origin_y());
    EXPECT_EQ((view_rect{0, 0, 4000, 500}), g.visible_board());

    g.set_board(300, 200);
    g.show_first();
    EXPECT_EQ((zoom_ratio{1, 1}), g.zoom());
    EXPECT_EQ(-250, g.origin_x());
    // Fitting may enlarge where the first view stays at 100%: the smaller of 800 / 300 and 600 /
    // 200 is 8/3.
    g.fit();
    EXPECT_EQ((zoom_ratio{8, 3}), g.zoom());
    EXPECT_EQ((view_rect{0, 0, 300, 200}), g.visible_board());
}

} // namespace
} // namespace quorvel

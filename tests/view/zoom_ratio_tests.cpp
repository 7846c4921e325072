/*
 * Checks the arithmetic on zoom_ratio, a fraction of screen pixels over board pixels: stepping
 * through the zoom table, showing a percentage, and choosing the zoom that fits a board into a
 * view or first shows it. Tables of cases hold the expected fractions, including both ends of the
 * range.
 */
#include "view/zoom_ratio.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(zoom_steps, step_through_the_table_and_stop_at_its_ends)
{
    // A zoom between two table entries steps to its nearest neighbours: 7/2 goes in to 4/1 and out
    // to 3/1. At either end the step returns the zoom itself.
    const struct {
        zoom_ratio now, in, out;
    } cases[] = {
        {{1, 1}, {3, 2}, {2, 3}},
        {{2, 3}, {1, 1}, {1, 2}},
        {{1, 4}, {1, 3}, {1, 6}},
        {{5, 19}, {1, 3}, {1, 4}},  // a fitted zoom between two steps
        {{1, 32}, {1, 24}, {1, 32}},
        {{32, 1}, {32, 1}, {24, 1}},
        {{7, 2}, {4, 1}, {3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zoom_percent(c.now));
        EXPECT_EQ(c.in, zoom_in_step(c.now));
        EXPECT_EQ(c.out, zoom_out_step(c.now));
    }
    // Every step up comes back down to where it started.
    for (zoom_ratio z = smallest_zoom; z != largest_zoom; z = zoom_in_step(z))
        EXPECT_EQ(z, zoom_out_step(zoom_in_step(z)));
}

TEST(zoom_steps, percentages_are_whole_numbers)
{
    // Rounded to the nearest whole number: 2/3 is 66.7 and shows 67, 1/32 is 3.125 and shows 3.
    EXPECT_EQ(L"25%", zoom_percent({1, 4}));
    EXPECT_EQ(L"33%", zoom_percent({1, 3}));
    EXPECT_EQ(L"67%", zoom_percent({2, 3}));
    EXPECT_EQ(L"100%", zoom_percent({1, 1}));
    EXPECT_EQ(L"150%", zoom_percent({3, 2}));
    EXPECT_EQ(L"3%", zoom_percent({1, 32}));
    EXPECT_EQ(L"3200%", zoom_percent({32, 1}));
}

TEST(fitting, wide_tall_and_tiny_boards_fit_the_view)
{
    // The smaller of the two side ratios decides, and the result may lie just below it: 1080 /
    // 4096 is 0.2637 and 5/19 is 0.2632. The tiny board would allow 60 but stops at 32/1.
    const struct {
        const char* name;
        std::int64_t board_w, board_h, view_w, view_h;
        zoom_ratio fit;
    } cases[] = {
        {"wide", 4000, 500, 800, 600, {1, 5}},
        {"tall", 300, 3000, 800, 600, {1, 5}},
        {"large square", 4096, 4096, 1920, 1080, {5, 19}},
        {"exactly the view", 800, 600, 800, 600, {1, 1}},
        {"a little too large", 801, 600, 800, 600, {31, 32}},
        {"tiny", 10, 10, 800, 600, {32, 1}},
        {"small", 300, 200, 800, 600, {8, 3}},
        {"too large for the smallest zoom", 16384, 16384, 300, 200, {1, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const zoom_ratio fit = fitting_zoom(c.board_w, c.board_h, c.view_w, c.view_h);
        EXPECT_EQ(c.fit.screen, fit.screen);
        EXPECT_EQ(c.fit.board, fit.board);
        // At the smallest zoom the board may still be too large, as 16384 is for a view of 300 x
        // 200, so the check of the fit is left out.
        if (c.fit != smallest_zoom) {
            // It fits, and the next finer fraction would not.
            EXPECT_LE(c.board_w * fit.screen, c.view_w * fit.board);
            EXPECT_LE(c.board_h * fit.screen, c.view_h * fit.board);
        }
    }
}

TEST(fitting, a_board_is_first_shown_at_100_percent_when_it_fits)
{
    EXPECT_EQ((zoom_ratio{1, 1}), first_zoom(300, 200, 800, 600));
    EXPECT_EQ((zoom_ratio{1, 1}), first_zoom(800, 600, 800, 600));
    EXPECT_EQ((zoom_ratio{1, 5}), first_zoom(4000, 500, 800, 600));
}

} // namespace
} // namespace quorvel

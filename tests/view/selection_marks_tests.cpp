#include "view/selection_marks.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "elements/selection_frame.h"

namespace quorvel {
namespace {

view_geometry zoomed(zoom_ratio zoom)
{
    view_geometry g;
    g.set_board(6000, 6000);
    g.set_view(900, 700);
    g.zoom_about(zoom, 0, 0);
    g.scroll_to(13, 7);
    return g;
}

// A picture at 100..500 x 100..400 on the board; the points are screen pixels away from
// the frame's lines, so the same table holds at every zoom.
TEST(resize_band, is_five_screen_pixels_wide_at_every_zoom)
{
    using b = block_handle;
    enum anchor { left_line, middle, right_line };
    const struct {
        const char* name;
        anchor ax;
        std::int64_t dx;
        anchor ay;
        std::int64_t dy;
        block_handle handle;
    } cases[] = {
        {"on the left line", left_line, 0, middle, 0, b::left},
        {"5 left of it", left_line, -5, middle, 0, b::left},
        {"6 left of it", left_line, -6, middle, 0, b::none},
        {"5 inside the left line", left_line, 5, middle, 0, b::left},
        {"6 inside the left line", left_line, 6, middle, 0, b::none},
        {"5 right of the right line", right_line, 5, middle, 0, b::right},
        {"6 right of the right line", right_line, 6, middle, 0, b::none},
        {"5 above the top", middle, 0, left_line, -5, b::top},
        {"6 above the top", middle, 0, left_line, -6, b::none},
        {"4 below the bottom", middle, 0, right_line, 4, b::bottom},
        // Corners are grabbed from inside, where both bands meet.
        {"top-left corner", left_line, 2, left_line, 3, b::top_left},
        {"top-right corner", right_line, -5, left_line, 5, b::top_right},
        {"bottom-left corner", left_line, 1, right_line, -2, b::bottom_left},
        {"bottom-right corner", right_line, -5, right_line, -5, b::bottom_right},
        {"beside the bottom-right corner", right_line, 3, right_line, -5, b::right},
        {"beyond the corner's reach", right_line, 6, right_line, 5, b::none},
        {"the middle", middle, 0, middle, 0, b::none},
    };
    for (const zoom_ratio zoom : {zoom_ratio{1, 4}, zoom_ratio{1, 1}, zoom_ratio{4, 1}}) {
        const view_geometry g = zoomed(zoom);
        const selection_marks marks = marks_for(g, {100, 100, 500, 400}, true);
        const std::int64_t xs[] = {marks.frame.left, (marks.frame.left + marks.frame.right) / 2, marks.frame.right};
        const std::int64_t ys[] = {marks.frame.top, (marks.frame.top + marks.frame.bottom) / 2, marks.frame.bottom};
        for (const auto& c : cases) {
            SCOPED_TRACE(zoom_percent(zoom) + L": " + std::wstring(c.name, c.name + std::strlen(c.name)));
            const std::int64_t x = xs[c.ax] + c.dx, y = ys[c.ay] + c.dy;
            EXPECT_EQ(c.handle, handle_under(marks, x, y));
        }
        // The frame follows the zoom: its lines lie where the board's columns 100 and 500 begin.
        EXPECT_EQ(100 * zoom.screen / zoom.board - 13, marks.frame.left);
        EXPECT_EQ(500 * zoom.screen / zoom.board - 13, marks.frame.right);
        // Inside the band's reach but on the picture, the pointer's board point is on it.
        EXPECT_GE(g.board_x(marks.frame.left + 6), 100);
        EXPECT_LT(g.board_x(marks.frame.right - 6), 500);
    }
}

TEST(resize_band, a_caption_has_a_frame_but_no_handles)
{
    const selection_marks marks = marks_for(zoomed({1, 1}), {100, 100, 200, 150}, false);
    EXPECT_EQ(block_handle::none, handle_under(marks, marks.frame.left, marks.frame.top));
    EXPECT_EQ(block_handle::none, handle_under(selection_marks{}, 0, 0));
}

TEST(selection_marks, handles_are_squares_on_the_corners_and_edge_middles_within_the_marks_area)
{
    std::vector<std::uint32_t> words(std::size_t(120) * 100, 0xFF000000u);
    pixel_surface screen{words.data(), 120, 100};
    selection_marks marks;
    marks.shown = true;
    marks.frame = {20, 10, 100, 80};
    marks.handles = true;
    draw_marks(screen, marks);
    auto at = [&](std::int64_t x, std::int64_t y) { return words[std::size_t(y * 120 + x)]; };
    // Each handle: a white square with a border in the frame's inner colour, centred on the point.
    for (const std::int64_t x : {20, 60, 100})
        for (const std::int64_t y : {10, 45, 80}) {
            if (x == 60 && y == 45) {
                EXPECT_EQ(0xFF000000u, at(x, y));
                continue;
            }
            EXPECT_EQ(handle_fill, at(x, y));
            EXPECT_EQ(handle_fill, at(x - 2, y + 2));
            EXPECT_EQ(selection_frame::inner_colour, at(x - 3, y));
            EXPECT_EQ(selection_frame::inner_colour, at(x + 3, y + 3));
        }
    // The rings between the handles.
    EXPECT_EQ(selection_frame::outer_colour, at(40, 6));
    EXPECT_EQ(selection_frame::middle_colour, at(40, 8));
    EXPECT_EQ(selection_frame::inner_colour, at(40, 10));
    // Nothing is drawn outside the area the marks claim.
    const std::vector<view_rect> area = marks_area(marks);
    for (std::int64_t y = 0; y < 100; ++y)
        for (std::int64_t x = 0; x < 120; ++x) {
            bool claimed = false;
            for (const view_rect& r : area)
                claimed = claimed || (r.left <= x && x < r.right && r.top <= y && y < r.bottom);
            if (!claimed) {
                ASSERT_EQ(0xFF000000u, at(x, y)) << x << ", " << y;
            }
        }
}

} // namespace
} // namespace quorvel

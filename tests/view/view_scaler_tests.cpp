/*
 * Compares scale_view with a slow reference that works out each screen pixel directly from the
 * board. Both take the same view_geometry, so zoom, centring and scrolling reach them alike, and
 * the results must agree bit for bit. Random boards cover many zooms and scroll positions, whole
 * views and parts; two further tests use boards whose result can be told by hand.
 */
#include "view/view_scaler.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The colour expected wherever a screen pixel shows no part of the board. The reference and
// scale_view must be given the same one.
constexpr std::uint32_t grey = 0xFF646464u;

// The screen computed pixel by pixel from the words: the board pixel under each screen
// pixel's centre when enlarging, else the mean of every board pixel the screen pixel
// covers, weighted by the part of it inside, rounded half up once.
std::vector<std::uint32_t> literal_view(const view_geometry& g, const std::vector<std::uint32_t>& board)
{
    // One board pixel becomes p / q screen pixels, so p >= q means enlarging or 100%, where a
    // single board pixel is sampled.
    const std::int64_t p = g.zoom().screen, q = g.zoom().board;
    const std::int64_t bw = g.board_width(), bh = g.board_height();
    std::vector<std::uint32_t> out(std::size_t(g.view_width()) * g.view_height());
    for (std::int64_t y = 0; y < g.view_height(); ++y)
        for (std::int64_t x = 0; x < g.view_width(); ++x) {
            std::uint32_t& pixel = out[std::size_t(y * g.view_width() + x)];
            // Position in the zoomed board, negative in the margin left of or above a centred
            // board.
            const std::int64_t zx = x + g.origin_x(), zy = y + g.origin_y();
            if (p >= q) {
                const std::int64_t bx = g.board_x(x), by = g.board_y(y);
                pixel = bx >= 0 && bx < bw && by >= 0 && by < bh ? board[std::size_t(by * bw + bx)] : grey;
                continue;
            }
            // Whole-number weights keep the sums exact, so rounding happens once, in the final
            // division.
            std::uint64_t sum[3] = {0, 0, 0}, area = 0;
            // Units of 1 / p: a board pixel is p long, a screen pixel q.
            for (std::int64_t by = 0; by < bh; ++by)
                for (std::int64_t bx = 0; bx < bw; ++bx) {
                    // The overlap of the two spans, or zero where they do not meet. At 2/3, screen
                    // pixel 0 covers 0 to 3; board pixel 0 covers 0 to 2 and counts 2, board pixel
                    // 1 covers 2 to 4 and counts 1.
                    const std::int64_t wx = std::max<std::int64_t>(
                        0, std::min((bx + 1) * p, (zx + 1) * q) - std::max(bx * p, zx * q));
                    const std::int64_t wy = std::max<std::int64_t>(
                        0, std::min((by + 1) * p, (zy + 1) * q) - std::max(by * p, zy * q));
                    const std::uint64_t w = std::uint64_t(wx * wy);
                    if (!w)
                        continue;
                    const std::uint32_t word = board[std::size_t(by * bw + bx)];
                    sum[0] += w * (word >> 16 & 0xFF);
                    sum[1] += w * (word >> 8 & 0xFF);
                    sum[2] += w * (word & 0xFF);
                    // Adds up just the part inside the board, so a screen pixel across the board's
                    // edge is the mean of its board pixels with no grey mixed in.
                    area += w;
                }
            if (!area) {
                pixel = grey;
                continue;
            }
            // Adding half the area before dividing rounds half up.
            const auto mean = [&](std::uint64_t s) { return std::uint32_t((s + area / 2) / area); };
            pixel = 0xFF000000u | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
        }
    return out;
}

std::vector<std::uint32_t> scaled_view(const view_geometry& g, const std::vector<std::uint32_t>& board,
                                       const view_rect& part)
{
    // The filler is neither grey nor an opaque board colour, so a pixel that scale_view leaves
    // untouched can be told from one it has drawn.
    std::vector<std::uint32_t> out(std::size_t(g.view_width()) * g.view_height(), 0x12345678u);
    pixel_surface screen{out.data(), g.view_width(), g.view_height()};
    const board_pixels source{board.data(), g.board_width(), g.board_height(), 0, 0};
    scale_view(g, source, screen, part, grey);
    return out;
}

TEST(view_scaler, every_zoom_matches_the_literal_mean_or_sample)
{
    // A fixed seed gives the same boards on every run, so a failure can be repeated.
    std::mt19937 random(18);
    // Fractions such as 5/19 and 7/32 make board and screen pixels overlap unevenly, while 1/2 and
    // 1/3 divide evenly.
    const zoom_ratio zooms[] = {{1, 32}, {1, 6}, {1, 3}, {1, 2}, {2, 3}, {5, 19}, {7, 32}, {31, 32},
                                {1, 1},  {3, 2}, {2, 1}, {3, 1}, {8, 3}, {32, 1}};
    for (const zoom_ratio zoom : zooms) {
        SCOPED_TRACE(std::to_wstring(zoom.screen) + L"/" + std::to_wstring(zoom.board));
        // Boards are 37 to 76 wide and 29 to 68 high. At 1/32 they fill a few screen pixels of the
        // 23 x 17 view, the last partly; at 32/1 they reach far beyond it.
        const std::int32_t bw = 37 + std::int32_t(random() % 40), bh = 29 + std::int32_t(random() % 40);
        std::vector<std::uint32_t> board(std::size_t(bw) * bh);
        for (std::uint32_t& word : board)
            word = 0xFF000000u | (random() & 0xFFFFFFu);
        view_geometry g;
        g.set_board(bw, bh);
        g.set_view(23, 17);
        g.zoom_about(zoom, 0, 0);
        // Scrolled in, centred and at either end, wherever the zoom allows.
        for (const std::int64_t x : {std::int64_t(-5), std::int64_t(3), g.last_origin_x()})
            for (const std::int64_t y : {std::int64_t(1), g.last_origin_y()}) {
                // Out of range positions such as -5 are meant: the geometry brings them within its
                // limits, and both sides then read the resulting origin.
                g.scroll_to(x, y);
                const std::vector<std::uint32_t> expected = literal_view(g, board);
                EXPECT_EQ(expected, scaled_view(g, board, {0, 0, 23, 17}));
                // A part alone gives the same pixels there and leaves the rest.
                const std::vector<std::uint32_t> part = scaled_view(g, board, {4, 3, 15, 9});
                for (std::int64_t py = 0; py < 17; ++py)
                    for (std::int64_t px = 0; px < 23; ++px) {
                        const std::size_t i = std::size_t(py * 23 + px);
                        // The part's right and bottom edges are exclusive: columns 4 to 14 and
                        // rows 3 to 8 are drawn.
                        const bool inside = px >= 4 && px < 15 && py >= 3 && py < 9;
                        ASSERT_EQ(inside ? expected[i] : 0x12345678u, part[i]) << px << ", " << py;
                    }
            }
    }
}

TEST(view_scaler, a_fine_checkerboard_reduced_to_half_is_even_grey)
{
    const std::int32_t size = 64;
    std::vector<std::uint32_t> board(std::size_t(size) * size);
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x)
            board[std::size_t(y * size + x)] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    view_geometry g;
    g.set_board(size, size);
    g.set_view(size / 2, size / 2);
    // Each screen pixel now covers a block of 2 x 2 with two white and two black pixels: (510 + 2)
    // / 4 = 128, which is 0x80 in each channel.
    g.zoom_about({1, 2}, 0, 0);
    const std::vector<std::uint32_t> shown = scaled_view(g, board, {0, 0, size / 2, size / 2});
    for (const std::uint32_t pixel : shown)
        ASSERT_EQ(0xFF808080u, pixel);
    // Sampling instead of averaging would show only black or only white here.
}

TEST(view_scaler, at_100_percent_the_view_is_the_board_itself)
{
    std::vector<std::uint32_t> board(std::size_t(50) * 40);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    view_geometry g;
    g.set_board(50, 40);
    g.set_view(30, 60);
    // Across, 7 lies within the limit of 50 - 30 = 20. Down, the board is smaller than the view
    // and stays centred, whatever is asked.
    g.scroll_to(7, 0);
    const std::vector<std::uint32_t> shown = scaled_view(g, board, {0, 0, 30, 60});
    // 40 rows in 60: 10 grey rows above and below.
    for (std::int32_t y = 0; y < 60; ++y)
        for (std::int32_t x = 0; x < 30; ++x) {
            const bool on_board = y >= 10 && y < 50;
            ASSERT_EQ(on_board ? board[std::size_t((y - 10) * 50 + x + 7)] : grey, shown[std::size_t(y * 30 + x)]);
        }
}

} // namespace
} // namespace quorvel

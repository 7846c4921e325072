/*
 * Steps a zoom through a fixed table, fits a board into a view and formats a zoom as a percentage.
 * Ratios stay integer fractions throughout, so comparisons are exact.
 */
#include "view/zoom_ratio.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace quorvel {

namespace {

// Each step a third to a half larger than the one before, as photo tools step.
constexpr zoom_ratio steps[] = {
    {1, 32}, {1, 24}, {1, 16}, {1, 12}, {1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},
    {3, 2},  {2, 1},  {3, 1},  {4, 1},  {6, 1}, {8, 1}, {12, 1}, {16, 1}, {24, 1}, {32, 1},
};

} // namespace

zoom_ratio zoom_in_step(zoom_ratio now)
{
    // Relies on the table ascending: the first larger step is the nearest, so 3/5 goes to 2/3.
    for (const zoom_ratio& step : steps)
        if (now < step)
            return step;
    return std::prev(std::end(steps))[0];
}

zoom_ratio zoom_out_step(zoom_ratio now)
{
    for (auto step = std::rbegin(steps); step != std::rend(steps); ++step)
        if (*step < now)
            return *step;
    return steps[0];
}

zoom_ratio fitting_zoom(std::int64_t board_w, std::int64_t board_h, std::int64_t view_w, std::int64_t view_h)
{
    // Keeps the divisions below from dividing by zero.
    board_w = std::max<std::int64_t>(board_w, 1);
    board_h = std::max<std::int64_t>(board_h, 1);
    view_w = std::max<std::int64_t>(view_w, 1);
    view_h = std::max<std::int64_t>(view_h, 1);
    zoom_ratio best = smallest_zoom;
    for (std::int32_t q = 1; q <= fit_denominator_limit; ++q) {
        // The largest p with p / q <= view / board on both sides.
        const std::int64_t p = std::min({view_w * q / board_w, view_h * q / board_h,
                                         std::int64_t(largest_zoom.screen) * q});
        // Even 1/q is too large here, but a larger q may still fit.
        if (p < 1)
            continue;
        // For a 1000 x 500 board in a 700 x 400 view, q = 10 gives min(7, 8, 320) = 7, so 7/10.
        const std::int32_t common = std::gcd(std::int32_t(p), q);
        const zoom_ratio candidate{std::int32_t(p) / common, q / common};
        if (best < candidate)
            best = candidate;
    }
    return best;
}

zoom_ratio first_zoom(std::int64_t board_w, std::int64_t board_h, std::int64_t view_w, std::int64_t view_h)
{
    // Without this, fitting_zoom would enlarge a small board.
    if (board_w <= view_w && board_h <= view_h)
        return {1, 1};
    return fitting_zoom(board_w, board_h, view_w, view_h);
}

std::wstring zoom_percent(zoom_ratio zoom)
{
    // Adding half the divisor rounds to nearest: 2/3 gives (400 + 3) / 6 = 67.
    const std::int64_t percent = (std::int64_t(zoom.screen) * 200 + zoom.board) / (2 * std::int64_t(zoom.board));
    return std::to_wstring(percent) + L"%";
}

} // namespace quorvel

#pragma once
#include <cstdint>
#include <string>

namespace quorvel {

// How large the board is shown: `screen` screen pixels for every `board` board pixels.
// Both stay small (at most 32 for the steps, the denominator of a fit at most 32), so
// every position and every area weight is an exact integer.
struct zoom_ratio {
    std::int32_t screen = 1;
    std::int32_t board = 1;

    bool operator==(const zoom_ratio& other) const
    {
        return std::int64_t(screen) * other.board == std::int64_t(other.screen) * board;
    }
    bool operator!=(const zoom_ratio& other) const { return !(*this == other); }
    bool operator<(const zoom_ratio& other) const
    {
        return std::int64_t(screen) * other.board < std::int64_t(other.screen) * board;
    }
    bool reduces() const { return screen < board; }
    double factor() const { return double(screen) / board; }
};

constexpr zoom_ratio smallest_zoom{1, 32};
constexpr zoom_ratio largest_zoom{32, 1};
// The largest denominator a fitted zoom may have.
constexpr std::int32_t fit_denominator_limit = 32;

// The next step up or down the zoom table from `now` (which need not be a step);
// the same zoom at either end of the table.
zoom_ratio zoom_in_step(zoom_ratio now);
zoom_ratio zoom_out_step(zoom_ratio now);

// The largest zoom, at most 32 with a denominator of at most 32, at which a board of
// board_w x board_h fits a view of view_w x view_h; 1/32 when even that is too large.
zoom_ratio fitting_zoom(std::int64_t board_w, std::int64_t board_h, std::int64_t view_w, std::int64_t view_h);
// How a board is first shown: at 100 % when it fits, else fitted.
zoom_ratio first_zoom(std::int64_t board_w, std::int64_t board_h, std::int64_t view_w, std::int64_t view_h);

// "25%", "67%", "100%", "3200%": the zoom as a whole percentage.
std::wstring zoom_percent(zoom_ratio zoom);

} // namespace quorvel

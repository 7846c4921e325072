#pragma once
#include <cstdint>

#include "imaging/pixel_surface.h"
#include "view/view_geometry.h"
#include "view/view_rect.h"

namespace quorvel {

// Composed board pixels of a region of the board: pixel (x, y) of the region is board
// pixel (left + x, top + y); rows are `width` words apart.
struct board_pixels {
    const std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t left = 0;
    std::int64_t top = 0;

    view_rect area() const { return {left, top, left + width, top + height}; }
};

// The board pixels the screen pixels of `dest` are made from: what the source must hold.
view_rect footprint(const view_geometry& geometry, const view_rect& dest);

// Draws the screen pixels of `dest` (within `screen`) from the composed board, as the
// geometry shows it: each board pixel copied at 100 %, the pixel under each screen
// pixel's centre above 100 % (no blur), and below 100 % the exact mean of the board
// area a screen pixel covers, every board pixel weighted by how much of it lies inside,
// rounded once. Screen pixels that show nothing of the board get `surround`.
// `source` must hold the board part of footprint(geometry, dest).
void scale_view(const view_geometry& geometry, const board_pixels& source, pixel_surface& screen,
                const view_rect& dest, std::uint32_t surround);

} // namespace quorvel

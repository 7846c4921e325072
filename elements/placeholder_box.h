#pragma once
#include <cstdint>

#include "imaging/pixel_surface.h"

namespace quorvel {

// How the screen shows a picture whose file was not found: a grey box with a frame and
// both diagonals, so the user sees where it lies. Exports never draw it.
class placeholder_box {
public:
    static constexpr std::uint32_t fill_colour = 0xFFB4B4B4u;
    static constexpr std::uint32_t line_colour = 0xFF6E6E6Eu;

    // The rectangle is in surface pixels, right and bottom included, clipped to the surface.
    // Each diagonal has one pixel per column or per row, whichever side is longer.
    static void draw(pixel_surface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                     std::int64_t bottom);
};

} // namespace quorvel

#pragma once
#include <cstdint>

#include "imaging/pixel_surface.h"

namespace quorvel {

// Three nested one-pixel rectangles 4, 2 and 0 pixels outside a selected item.
class selection_frame {
public:
    static constexpr std::uint32_t outer_colour = 0xFFC0C0FAu;   // offset 4
    static constexpr std::uint32_t middle_colour = 0xFF8080FAu;  // offset 2
    static constexpr std::uint32_t inner_colour = 0xFF4040FAu;   // offset 0, on the item's edges

    // The rectangle is in surface pixels; right and bottom are drawn on too.
    // Everything outside the surface is clipped.
    static void draw(pixel_surface& surface, std::int64_t left, std::int64_t top,
                     std::int64_t right, std::int64_t bottom);
};

} // namespace quorvel

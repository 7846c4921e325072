#pragma once
#include <cstdint>
#include <vector>

namespace quorvel {

struct atlas_rectangle {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;            // filled by pack_atlas
    std::int32_t y = 0;
};

struct atlas_extent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Places the rectangles without overlap and without padding (glyphs are copied
// pixel for pixel, never filtered) in shelves, trying every useful atlas width
// and keeping the smallest area. Empty rectangles go to (0, 0). At least 1 × 1.
atlas_extent pack_atlas(std::vector<atlas_rectangle>& rectangles);

} // namespace quorvel

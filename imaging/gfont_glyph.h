#pragma once
#include <cstdint>

namespace quorvel {

// One glyph record of a GFONT size: its metrics and where it lies in the atlas.
struct gfont_glyph {
    std::int32_t code = 0;
    std::int32_t advance = 0;
    std::int32_t x_offset = 0;
    std::int32_t ascent = 0;       // rows above the baseline
    std::int32_t width = 0;
    std::int32_t height = 0;
    float atlas_top = 0.0f;        // fraction of the atlas height
    float atlas_left = 0.0f;       // fraction of the atlas width
    float extra_1 = 0.0f;          // kept from the file, not used
    float extra_2 = 0.0f;
};

} // namespace quorvel

#pragma once
#include <cstdint>
#include <vector>

namespace quorvel {

// A rendered glyph before it is written: metrics, its place in the atlas and its coverage.
struct baked_glyph {
    std::int32_t code = 0;         // the byte value read as a signed 8-bit number
    std::int32_t advance = 0;
    std::int32_t x_offset = 0;
    std::int32_t ascent = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t atlas_x = 0;
    std::int32_t atlas_y = 0;
    std::vector<std::uint8_t> coverage;   // width × height, row by row
};

// One text size of a baked font, atlas included, as the GFONT file holds it.
struct baked_size {
    std::int32_t key = 0;
    std::int32_t ascender = 0;     // the font's own metrics at this size, kept in metric 1..4
    std::int32_t descender = 0;
    std::int32_t line_spacing = 0;
    std::int32_t max_advance = 0;
    std::int32_t line_height = 0;
    std::vector<baked_glyph> glyphs;
    std::int32_t atlas_width = 0;
    std::int32_t atlas_height = 0;
    std::vector<std::uint32_t> atlas;     // 0xAARRGGBB words, row 0 at the top
};

} // namespace quorvel

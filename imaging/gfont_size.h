#pragma once
#include <cstdint>
#include <map>

#include "imaging/gfont_glyph.h"
#include "imaging/rgba_buffer.h"

namespace quorvel {

// One pre-rendered size of a font: its metrics, glyph table and atlas.
class gfont_size {
public:
    gfont_size() = default;
    gfont_size(const gfont_size&) = delete;
    gfont_size& operator=(const gfont_size&) = delete;

    // None when the size has no glyph for the code.
    const gfont_glyph* glyph(std::int32_t code) const;

    std::int32_t metric_1 = 0;
    std::int32_t metric_2 = 0;
    std::int32_t metric_3 = 0;
    std::int32_t metric_4 = 0;
    std::int32_t line_height = 0;
    std::int32_t max_ascent = 0;   // never below 0
    std::map<std::int32_t, gfont_glyph> glyphs;
    rgba_buffer atlas;
};

} // namespace quorvel

#pragma once
#include <cstdint>
#include <string>

#include "imaging/pixel_surface.h"

namespace quorvel {

class gfont;
class gfont_size;
class rgba_buffer;

// Multiplies an atlas pixel's channels; each component 0..1.
struct text_colour {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};

// A box relative to a drawing origin; also the inclusive clip rectangle of a blit.
struct text_extent {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
};
using clip_rectangle = text_extent;

// Text is looked up by its Windows-1252 bytes; a character 1252 cannot hold, like one
// without a glyph, is left out and the rest of the line still drawn.

// One line of text in one size of a font: top 0, bottom the line height, right the
// sum of the advances of the characters that have glyphs; all zero without a size.
text_extent measure_text(const std::wstring& text, const gfont_size* size);

// The pixels draw_text may write for one line in one size of a font, relative to its
// (x, y): columns left .. right - 1 and rows top .. bottom - 1; empty when it writes none.
// Glyphs may reach outside the measured box, so this is larger than measure_text's.
struct ink_box {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};
ink_box inked_box(const std::wstring& text, const gfont_size* size);

// Draws one line in one size of a font with (x, y) the top-left of its box. What lands
// on a pixel does not depend on the surface's size, so a part of the board drawn alone
// matches the same part drawn whole.
void draw_text(const std::wstring& text, const gfont_size* size, pixel_surface& surface,
               std::int32_t x, std::int32_t y, const text_colour& colour, float transparency);

// In the font's size nearest to the wanted one: a black shadow 2 pixels right and
// down (when shadow is non-zero), then the text over it.
void draw_shadowed_text(const std::wstring& text, const gfont& font, std::int32_t wanted_size,
                        pixel_surface& surface, std::int32_t x, std::int32_t y,
                        const text_colour& colour, float transparency, std::int32_t shadow);

// Composites the atlas rectangle (sx, sy, w, h) tinted and faded at (dx, dy),
// writing only inside the clip rectangle and the surface.
void blit_glyph(const rgba_buffer& atlas, std::int32_t sx, std::int32_t sy, std::int32_t w,
                std::int32_t h, std::int32_t dx, std::int32_t dy, pixel_surface& surface,
                const text_colour& colour, const clip_rectangle& clip, float transparency);

} // namespace quorvel

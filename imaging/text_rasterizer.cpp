#include "imaging/text_rasterizer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "imaging/gfont.h"
#include "imaging/rgba_buffer.h"
#include "foundation/windows_1252.h"

namespace quorvel {
namespace {

constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();

bool fits_int32(std::int64_t value) { return value >= int32_min && value <= int32_max; }

std::int32_t saturate_int32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp(value, int32_min, int32_max));
}

// Truncation toward zero into a channel; out-of-range colours or transparencies
// must not wrap (or be undefined), so the result is limited to 0..255.
std::uint8_t to_channel(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(value);
}

// The text as Windows-1252 bytes; a character that has no byte is left out, like
// a character without a glyph, and the rest of the text still counts.
std::string to_bytes(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t character : text) {
        const int byte = character < 0 ? -1 : windows_1252::byte_of(static_cast<char32_t>(character));
        if (byte >= 0)
            bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// The glyph table is keyed by the byte read as a signed 8-bit number (é is -23).
std::int32_t code_of(char byte) { return static_cast<std::int8_t>(byte); }

// ⌊fraction × extent + 0.5⌋ toward zero; a value no int32 can hold gives -1, which draws nothing.
std::int32_t atlas_index(float fraction, std::int32_t extent)
{
    const double position = static_cast<double>(fraction) * extent + 0.5;
    if (!(position > -2147483648.0 && position < 2147483648.0))
        return -1;
    return static_cast<std::int32_t>(position);
}

// What one colour and transparency make of every possible atlas byte: the tinted channels
// and the coverage t. Worked out once per line instead of once per pixel.
struct glyph_tint {
    glyph_tint(const text_colour& colour, float transparency)
    {
        for (int byte = 0; byte < 256; ++byte) {
            red[byte] = to_channel(static_cast<double>(byte) * colour.red);
            green[byte] = to_channel(static_cast<double>(byte) * colour.green);
            blue[byte] = to_channel(static_cast<double>(byte) * colour.blue);
            const std::uint8_t a1 = to_channel(static_cast<double>(byte) * colour.alpha);
            coverage[byte] = static_cast<float>(static_cast<double>(a1) / 255.0 * transparency);
        }
    }
    std::uint8_t red[256], green[256], blue[256];
    float coverage[256];
};

std::uint32_t mix_glyph_pixel(const std::uint8_t* source, std::uint32_t old, const glyph_tint& tint)
{
    const float t = tint.coverage[source[3]];
    // tinted × 0 + S × 1 is S itself.
    if (t == 0.0f)
        return 0xFF000000u | old;
    const std::uint32_t red = tint.red[source[0]], green = tint.green[source[1]], blue = tint.blue[source[2]];
    // tinted × 1 + S × 0 is the tinted colour itself.
    if (t == 1.0f)
        return 0xFF000000u | red << 16 | green << 8 | blue;
    const double keep = 1.0 - static_cast<double>(t);
    const double cover = static_cast<double>(t);
    return 0xFF000000u | std::uint32_t(to_channel(red * cover + ((old >> 16) & 0xFF) * keep)) << 16
                       | std::uint32_t(to_channel(green * cover + ((old >> 8) & 0xFF) * keep)) << 8
                       | to_channel(blue * cover + (old & 0xFF) * keep);
}

void blit_tinted(const rgba_buffer& atlas, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h,
                 std::int32_t dx, std::int32_t dy, pixel_surface& surface, const glyph_tint& tint,
                 const clip_rectangle& clip);

} // namespace

text_extent measure_text(const std::wstring& text, const gfont_size* size)
{
    text_extent extent;
    if (!size)
        return extent;
    std::int64_t right = 0;
    for (char byte : to_bytes(text))
        if (const gfont_glyph* glyph = size->glyph(code_of(byte)))
            right += glyph->advance;
    extent.bottom = size->line_height;
    extent.right = saturate_int32(right);
    return extent;
}

ink_box inked_box(const std::wstring& text, const gfont_size* size)
{
    ink_box box;
    if (!size)
        return box;
    bool any = false;
    std::int64_t pen = 0;
    for (char byte : to_bytes(text)) {
        const gfont_glyph* glyph = size->glyph(code_of(byte));
        if (!glyph)
            continue;
        if (glyph->width > 0 && glyph->height > 0) {
            const std::int64_t left = pen + glyph->x_offset;
            const std::int64_t top = std::int64_t(size->max_ascent) - glyph->ascent;
            const ink_box ink{left, top, left + glyph->width, top + glyph->height};
            box = any ? ink_box{std::min(box.left, ink.left), std::min(box.top, ink.top),
                                std::max(box.right, ink.right), std::max(box.bottom, ink.bottom)}
                      : ink;
            any = true;
        }
        pen += glyph->advance;
    }
    return box;
}

void draw_text(const std::wstring& text, const gfont_size* size, pixel_surface& surface,
               std::int32_t x, std::int32_t y, const text_colour& colour, float transparency)
{
    // No early stop for a pen past the surface's edge: a glyph with a negative offset
    // still reaches back into it, and the blit clips every glyph anyway.
    if (!size)
        return;
    const clip_rectangle clip{0, surface.height - 1, 0, surface.width - 1};
    const rgba_buffer& atlas = size->atlas();
    const glyph_tint tint(colour, transparency);
    // 64-bit pen: advances and offsets come from a file and may be anything.
    const std::int64_t baseline = std::int64_t(y) + size->max_ascent;
    std::int64_t pen = x;
    for (char byte : to_bytes(text)) {
        const gfont_glyph* glyph = size->glyph(code_of(byte));
        if (!glyph)
            continue;
        const std::int64_t dx = pen + glyph->x_offset;
        const std::int64_t dy = baseline - glyph->ascent;
        if (fits_int32(dx) && fits_int32(dy))
            blit_tinted(atlas, atlas_index(glyph->atlas_left, atlas.width),
                        atlas_index(glyph->atlas_top, atlas.height), glyph->width, glyph->height,
                        static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), surface, tint, clip);
        pen += glyph->advance;
    }
}

void draw_shadowed_text(const std::wstring& text, const gfont& font, std::int32_t wanted_size,
                        pixel_surface& surface, std::int32_t x, std::int32_t y,
                        const text_colour& colour, float transparency, std::int32_t shadow)
{
    const gfont_size* size = font.size_near(wanted_size);
    if (shadow != 0) {
        const text_colour black{0.0f, 0.0f, 0.0f, 1.0f};
        draw_text(text, size, surface, saturate_int32(std::int64_t(x) + 2),
                  saturate_int32(std::int64_t(y) + 2), black, transparency);
    }
    draw_text(text, size, surface, x, y, colour, transparency);
}

void blit_glyph(const rgba_buffer& atlas, std::int32_t sx, std::int32_t sy, std::int32_t w,
                std::int32_t h, std::int32_t dx, std::int32_t dy, pixel_surface& surface,
                const text_colour& colour, const clip_rectangle& clip, float transparency)
{
    blit_tinted(atlas, sx, sy, w, h, dx, dy, surface, glyph_tint(colour, transparency), clip);
}

namespace {

void blit_tinted(const rgba_buffer& atlas, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h,
                 std::int32_t dx, std::int32_t dy, pixel_surface& surface, const glyph_tint& tint,
                 const clip_rectangle& clip)
{
    const std::int64_t aw = atlas.width;
    const std::int64_t ah = atlas.height;
    const std::int64_t sw = surface.width;
    const std::int64_t sh = surface.height;
    if (atlas.empty() || !surface.pixels || sx < 0 || sy < 0 || sx >= aw || sy >= ah || w < 0 ||
        h < 0 || w > aw || h > ah)
        return;
    if (std::int64_t(dx) + w < clip.left || std::int64_t(dy) + h < clip.top || dx > clip.right ||
        dy > clip.bottom)
        return;
    const std::int64_t cw = std::min({std::int64_t(w), sw - dx, aw - sx});
    const std::int64_t ch = std::min({std::int64_t(h), sh - dy, ah - sy});
    if (ch <= 0)
        return;

    // The clip rectangle is also held to the surface, so no caller can make us write outside it.
    const std::int64_t left = std::max<std::int64_t>(clip.left, 0);
    const std::int64_t right = std::min<std::int64_t>(clip.right, sw - 1);
    const std::int64_t top = std::max<std::int64_t>(clip.top, 0);
    const std::int64_t bottom = std::min<std::int64_t>(clip.bottom, sh - 1);
    const std::int64_t c0 = std::max<std::int64_t>(0, left - dx);
    const std::int64_t c1 = std::min<std::int64_t>(cw, right - dx + 1);
    const std::int64_t r0 = std::max<std::int64_t>(0, top - dy);
    const std::int64_t r1 = std::min<std::int64_t>(ch, bottom - dy + 1);

    for (std::int64_t r = r0; r < r1; ++r) {
        const std::uint8_t* source = atlas.at(static_cast<std::int32_t>(sx + c0), static_cast<std::int32_t>(sy + r));
        std::uint32_t* target = surface.pixels + (dy + r) * sw + dx + c0;
        for (std::int64_t c = c0; c < c1; ++c, source += 4, ++target)
            *target = mix_glyph_pixel(source, *target, tint);
    }
}

} // namespace

} // namespace quorvel

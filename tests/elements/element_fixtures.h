/*
 * Builds the bytes of a 24-bit BMP and of a GFONT file in memory, and provides a pixel surface
 * whose words a test can read back. Both builders write integers low byte first by shifting, so
 * the output does not depend on the host's byte order. They return the bytes as a string and leave
 * writing a file to the caller. Nothing checks the recipes, so counts, dimensions and atlas words
 * have to agree before they are passed in.
 */
#pragma once
// Small pictures and fonts that the element tests write for themselves.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "imaging/pixel_surface.h"

namespace quorvel::testing {

// A 24-bit BMP whose pixel (x, y), row 0 at the top, is colour(x, y) = 0xRRGGBB.
inline std::string bmp_bytes(std::int32_t width, std::int32_t height,
                             const std::function<std::uint32_t(std::int32_t, std::int32_t)>& colour)
{
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, while
    // width 4 needs exactly 12 and stays at 12.
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(height);
    std::string out;
    auto put16 = [&out](std::uint32_t v) { out.push_back(char(v & 0xFF)); out.push_back(char(v >> 8 & 0xFF)); };
    auto put32 = [&put16](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    out += "BM";
    put32(54 + pixel_bytes);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    // A positive height means the rows are stored bottom-up, which is why the loop below starts at
    // height - 1 although colour counts rows from the top.
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixel_bytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (std::int32_t y = height - 1; y >= 0; --y) {
        // The row starts zeroed at its padded length, so the padding bytes need no separate step;
        // the colour bytes then go in as blue, green, red.
        std::string row(row_bytes, '\0');
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            row[3 * x] = char(c & 0xFF);
            row[3 * x + 1] = char(c >> 8 & 0xFF);
            row[3 * x + 2] = char(c >> 16 & 0xFF);
        }
        out += row;
    }
    return out;
}

inline std::string solid_bmp(std::int32_t width, std::int32_t height, std::uint32_t rgb)
{
    return bmp_bytes(width, height, [rgb](std::int32_t, std::int32_t) { return rgb; });
}

// One glyph of a GFONT size record; the atlas fractions are exact in single precision.
struct glyph_recipe {
    std::int32_t code;
    std::int32_t advance;
    std::int32_t x_offset;
    std::int32_t ascent;
    std::int32_t width;
    std::int32_t height;
    float atlas_top;
    float atlas_left;
};

struct size_recipe {
    std::int32_t key;
    std::int32_t line_height;
    std::vector<glyph_recipe> glyphs;
    std::int32_t atlas_width;
    std::int32_t atlas_height;
    std::vector<std::uint32_t> atlas;  // 0xAARRGGBB words, row 0 at the top
};

inline std::string gfont_bytes(const std::vector<size_recipe>& sizes)
{
    std::string out = "GFONT";
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char(v >> (8 * i) & 0xFF));
    };
    auto put_int = [&put32](std::int32_t v) { put32(static_cast<std::uint32_t>(v)); };
    auto put_float = [&put32](float f) {
        // Copying the bits through memcpy gives the float's stored form without breaking the
        // aliasing rules.
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        put32(v);
    };
    put_int(static_cast<std::int32_t>(sizes.size()));
    for (const size_recipe& s : sizes) {
        put_int(s.key);
        for (int i = 0; i < 4; ++i)
            put_int(0);
        put_int(s.line_height);
        put_int(static_cast<std::int32_t>(s.glyphs.size()));
        for (const glyph_recipe& g : s.glyphs) {
            put_int(g.code);
            put_int(g.advance);
            put_int(g.x_offset);
            put_int(g.ascent);
            put_int(g.width);
            put_int(g.height);
            put_float(g.atlas_top);
            put_float(g.atlas_left);
            put_float(0.0f);
            put_float(0.0f);
        }
        put_int(s.atlas_width);
        put_int(s.atlas_height);
        // No word count is written, so the atlas must hold atlas_width * atlas_height words to
        // match the two dimensions just before it.
        for (std::uint32_t word : s.atlas)
            put32(word);
    }
    return out;
}

// A surface over its own words, filled with one colour.
struct test_surface {
    test_surface(std::int32_t width, std::int32_t height, std::uint32_t fill)
        : words(static_cast<std::size_t>(width) * height, fill)
    {
        // The view borrows the storage of words, so what is drawn through it shows up in at and
        // count. Resizing words would leave the view pointing at freed memory.
        view.pixels = words.data();
        view.width = width;
        view.height = height;
    }
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return words[x + view.width * y]; }
    std::size_t count(std::uint32_t word) const
    {
        std::size_t n = 0;
        for (std::uint32_t w : words)
            n += w == word;
        return n;
    }

    std::vector<std::uint32_t> words;
    pixel_surface view;
};

} // namespace quorvel::testing

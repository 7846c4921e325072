/*
 * Lays out a font file in memory: the magic, the number of sizes, then for each size its numbers,
 * its glyph records and its atlas. Counts are taken from the vectors, so gfont_file writes ones
 * that agree with the records. Atlas sides are written as given and not checked against
 * atlas_bytes. Tests that need a damaged file chain the calls of gfont_bytes themselves and take
 * `data` at the end.
 */
#pragma once
// Builds GFONT files byte by byte for the reader and rasterizer tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel::testing {

struct fixture_glyph {
    std::int32_t code, advance, x_offset, ascent, width, height;
    float atlas_top, atlas_left, extra_1, extra_2;
};

struct fixture_size {
    std::int32_t key;
    std::int32_t metrics[4];
    std::int32_t line_height;
    std::vector<fixture_glyph> glyphs;
    std::int32_t atlas_width, atlas_height;
    std::string atlas_bytes;   // as stored: blue, green, red, alpha per pixel
};

class gfont_bytes {
public:
    gfont_bytes& text(const std::string& bytes) { data += bytes; return *this; }
    gfont_bytes& int32(std::int32_t value)
    {
        // Lowest byte first, whatever the machine's own order: 13 becomes 0D 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    gfont_bytes& real(float value)
    {
        std::int32_t word;
        std::memcpy(&word, &value, 4);
        return int32(word);
    }
    gfont_bytes& size(const fixture_size& size)
    {
        int32(size.key);
        for (std::int32_t metric : size.metrics)
            int32(metric);
        int32(size.line_height).int32(static_cast<std::int32_t>(size.glyphs.size()));
        // Ten words of four bytes, so a glyph takes 40 bytes.
        for (const fixture_glyph& g : size.glyphs)
            int32(g.code).int32(g.advance).int32(g.x_offset).int32(g.ascent).int32(g.width)
                .int32(g.height).real(g.atlas_top).real(g.atlas_left).real(g.extra_1).real(g.extra_2);
        return int32(size.atlas_width).int32(size.atlas_height).text(size.atlas_bytes);
    }

    std::string data;
};

inline std::string gfont_file(const std::vector<fixture_size>& sizes)
{
    gfont_bytes bytes;
    bytes.text("GFONT").int32(static_cast<std::int32_t>(sizes.size()));
    for (const fixture_size& size : sizes)
        bytes.size(size);
    return bytes.data;
}

} // namespace quorvel::testing

/*
 * Lays baked sizes out as a GFONT byte image and stores it in a file. gfont_bytes() builds the
 * complete image in memory from four-byte integers and floats, and write_gfont() puts it on disk
 * in one go. No field carries a tag, so the order of the put calls is the format itself: moving,
 * adding or dropping one changes what a reader sees in everything after it.
 */
#include "tools/gfont_bake/gfont_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvel {
namespace {

// Writes the low 32 bits, lowest byte first on any machine: 258 becomes 02 01 00 00. Negative
// values wrap to two's complement, so -23 becomes E9 FF FF FF.
void put_int(std::vector<unsigned char>& out, std::int64_t value)
{
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(word >> shift));
}

void put_float(std::vector<unsigned char>& out, float value)
{
    std::uint32_t word;
    // Copies the bits rather than the value: 1.0 gives the word 0x3F800000, written as 00 00 80
    // 3F.
    std::memcpy(&word, &value, 4);
    put_int(out, word);
}

// The reader recovers pixel positions as ⌊fraction × extent + 0.5⌋; a single-precision
// fraction of an integer position always rounds back to it at atlas sizes.
float fraction(std::int32_t position, std::int32_t extent)
{
    // The division runs in double, so the only loss is the final step to float. Position 3 of 256
    // gives 0.01171875, which times 256 is 3 again.
    return static_cast<float>(static_cast<double>(position) / extent);
}

} // namespace

std::vector<unsigned char> gfont_bytes(const std::vector<baked_size>& sizes)
{
    std::vector<unsigned char> out{'G', 'F', 'O', 'N', 'T'};
    // Each list is preceded by its length, since nothing marks where it ends.
    put_int(out, static_cast<std::int64_t>(sizes.size()));
    for (const baked_size& size : sizes) {
        put_int(out, size.key);
        put_int(out, size.ascender);
        put_int(out, size.descender);
        put_int(out, size.line_spacing);
        put_int(out, size.max_advance);
        put_int(out, size.line_height);
        put_int(out, static_cast<std::int64_t>(size.glyphs.size()));
        for (const baked_glyph& glyph : size.glyphs) {
            put_int(out, glyph.code);
            put_int(out, glyph.advance);
            put_int(out, glyph.x_offset);
            put_int(out, glyph.ascent);
            put_int(out, glyph.width);
            put_int(out, glyph.height);
            // Vertical fraction first, then horizontal; then the far edges.
            put_float(out, fraction(glyph.atlas_y, size.atlas_height));
            put_float(out, fraction(glyph.atlas_x, size.atlas_width));
            // Far edges lie one past the last pixel: a glyph at row 4, 10 rows high, in an atlas
            // 64 rows high ends at 14 / 64.
            put_float(out, fraction(glyph.atlas_y + glyph.height, size.atlas_height));
            put_float(out, fraction(glyph.atlas_x + glyph.width, size.atlas_width));
        }
        put_int(out, size.atlas_width);
        put_int(out, size.atlas_height);
        for (std::uint32_t word : size.atlas)
            put_int(out, word);
    }
    return out;
}

bool write_gfont(const std::string& path, const std::vector<baked_size>& sizes, std::string& error)
{
    const std::vector<unsigned char> bytes = gfont_bytes(sizes);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fwrite may only have filled a buffer, so a full disk can first show in fclose. fclose stands
    // first in the test so that the file is closed after a short write too.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write '" + path + "'";
        // A cut-off font must not be left behind to be loaded later.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace quorvel

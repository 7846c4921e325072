/*
 * Turns a scalable font file into bitmap glyph sets, one per pixel size. open() loads a face,
 * bake() sets a size on it, runs each character through render() and copies the coverage into one
 * atlas, and bake_all() repeats that for a list of sizes. The methods share the FreeType library,
 * the open face and the error text, so open() has to come before any baking. A character that
 * render() cannot deliver is skipped without an error; the size fails only when no glyph is left.
 */
#include "tools/gfont_bake/font_baker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include "imaging/text_sizes.h"
#include "foundation/windows_1252.h"
#include "tools/gfont_bake/atlas_packer.h"

namespace quorvel {
namespace {

// FreeType has message texts only when it was built with them and returns null otherwise; the
// caller then gets the bare number, so code 16 reads "FreeType error 0x10".
std::string freetype_reason(FT_Error code)
{
    if (const char* text = FT_Error_String(code))
        return text;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "FreeType error 0x%02X", static_cast<unsigned>(code));
    return buffer;
}

// 26.6 fixed point to whole pixels.
std::int32_t round_pixels(FT_Pos value) { return static_cast<std::int32_t>((value + 32) >> 6); }
// Rounds up, so that no part of a pixel is cut off: 64 units give 1 pixel, 65 give (65 + 63) >> 6
// = 2.
std::int32_t ceil_pixels(FT_Pos value) { return static_cast<std::int32_t>((value + 63) >> 6); }
// The shift rounds towards minus infinity, which pushes a depth below the baseline outwards: -65
// gives -2, not -1.
std::int32_t floor_pixels(FT_Pos value) { return static_cast<std::int32_t>(value >> 6); }

} // namespace

const std::vector<std::int32_t>& font_baker::standard_sizes()
{
    static const std::vector<std::int32_t> sizes(text_sizes.begin(), text_sizes.end());
    return sizes;
}

std::vector<std::int32_t> font_baker::character_set()
{
    std::vector<std::int32_t> bytes;
    // The counter is wider than a byte because the loop has to step past 255 to end.
    for (std::int32_t byte = 32; byte <= 255; ++byte)
        if (byte != 127 && windows_1252::character_of(static_cast<std::uint8_t>(byte)) != 0)
            bytes.push_back(byte);
    return bytes;
}

font_baker::font_baker()
{
    // A constructor has no result to return, so a null library is the sign of failure that open()
    // and the destructor test.
    if (FT_Init_FreeType(&library_) != 0)
        library_ = nullptr;
}

font_baker::~font_baker()
{
    // The face goes first: it belongs to the library, which would otherwise free it before this
    // call.
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
}

bool font_baker::open(const std::string& path)
{
    // The previous face is closed before anything can fail, so a failed open() never leaves the
    // earlier font to be baked under the new path.
    if (face_) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
    path_ = path;
    if (!library_) {
        error_ = "FreeType could not be started";
        return false;
    }
    // Probing first gives a missing or unreadable file its own message. The regular-file test is
    // needed because some systems let fopen succeed on a folder.
    std::FILE* probe = std::filesystem::is_regular_file(path) ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!probe) {
        error_ = "cannot open font file '" + path + "'";
        return false;
    }
    std::fclose(probe);
    // Index 0 takes the first face when the file is a collection of several.
    const FT_Error code = FT_New_Face(library_, path.c_str(), 0, &face_);
    if (code != 0) {
        face_ = nullptr;
        error_ = code == FT_Err_Unknown_File_Format
                     ? "'" + path + "' is not a TrueType or OpenType font"
                     : "cannot read font '" + path + "': " + freetype_reason(code);
        return false;
    }
    if (!FT_IS_SCALABLE(face_)) {
        error_ = "'" + path + "' has no outlines to render at any size";
        return false;
    }
    return true;
}

// Fills `glyph` at the size bake() has just set on the face. False means that the font lacks the
// character or FreeType failed on it; error_ stays untouched, because bake() merely leaves the
// glyph out.
bool font_baker::render(std::int32_t byte, baked_glyph& glyph)
{
    const char32_t character = windows_1252::character_of(static_cast<std::uint8_t>(byte));
    FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(character));
    // Many fonts leave out the no-break space; it is a space all the same.
    if (index == 0 && character == 160)
        index = FT_Get_Char_Index(face_, 32);
    // Index 0 is the font's missing-glyph box, which must not be baked as if it were the
    // character.
    if (index == 0)
        return false;
    // The light target hints vertically only. The result lies in the face's single glyph slot and
    // is overwritten by the next load, so everything needed is copied out below.
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return false;

    const FT_GlyphSlot slot = face_->glyph;
    FT_Bitmap gray;
    FT_Bitmap_Init(&gray);
    // Brings every pixel mode to one byte per pixel, with rows aligned to 1 byte, so the loop
    // below needs a single way of reading.
    if (FT_Bitmap_Convert(library_, &slot->bitmap, &gray, 1) != 0) {
        FT_Bitmap_Done(library_, &gray);
        return false;
    }
    // Codes are signed bytes: 233 is stored as -23, while 65 stays 65.
    glyph.code = static_cast<std::int8_t>(static_cast<std::uint8_t>(byte));
    glyph.advance = round_pixels(slot->advance.x);
    glyph.x_offset = slot->bitmap_left;
    glyph.ascent = slot->bitmap_top;
    glyph.width = static_cast<std::int32_t>(gray.width);
    glyph.height = static_cast<std::int32_t>(gray.rows);
    // A space has no pixels, so its coverage is empty, but it keeps its advance and remains a
    // valid glyph.
    glyph.coverage.assign(std::size_t(glyph.width) * glyph.height, 0);
    // The converted bytes run from 0 to num_grays - 1. With 2 grays a value of 1 becomes 1 * 255 /
    // 1 = 255; with 256 grays the values stay as they are.
    const unsigned levels = gray.num_grays > 1 ? gray.num_grays - 1u : 1u;
    for (std::int32_t row = 0; row < glyph.height; ++row) {
        // A negative pitch stores the rows bottom up.
        const int line = gray.pitch >= 0 ? row : glyph.height - 1 - row;
        const unsigned char* source = gray.buffer + std::ptrdiff_t(line) * std::abs(gray.pitch);
        for (std::int32_t column = 0; column < glyph.width; ++column)
            glyph.coverage[std::size_t(row) * glyph.width + column] =
                static_cast<std::uint8_t>(std::min(255u, source[column] * 255u / levels));
    }
    FT_Bitmap_Done(library_, &gray);
    return true;
}

bool font_baker::bake(std::int32_t pixel_size, baked_size& size)
{
    // Starts from an empty size, so nothing from an earlier bake survives in the caller's object.
    size = baked_size{};
    if (!face_) {
        error_ = "no font is open";
        return false;
    }
    // The sign is tested before the cast, which would turn a negative size into a huge one. A
    // width of 0 tells FreeType to use the height for both.
    if (pixel_size <= 0 || FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        error_ = "'" + path_ + "' cannot be rendered at " + std::to_string(pixel_size) + " pixels";
        return false;
    }
    size.key = pixel_size;
    const FT_Size_Metrics& metrics = face_->size->metrics;
    size.ascender = ceil_pixels(metrics.ascender);
    size.descender = floor_pixels(metrics.descender);
    size.line_spacing = ceil_pixels(metrics.height);
    size.max_advance = ceil_pixels(metrics.max_advance);

    std::int32_t max_ascent = 0;
    std::int32_t max_descent = 0;
    for (std::int32_t byte : character_set()) {
        baked_glyph glyph;
        if (!render(byte, glyph))
            continue;
        // Glyphs without pixels carry no meaningful extent and are kept out of the line height.
        if (glyph.width > 0 && glyph.height > 0) {
            max_ascent = std::max(max_ascent, glyph.ascent);
            // The rows below the baseline: a glyph 10 rows high with an ascent of 7 reaches 3 rows
            // down.
            max_descent = std::max(max_descent, glyph.height - glyph.ascent);
        }
        size.glyphs.push_back(std::move(glyph));
    }
    if (size.glyphs.empty()) {
        error_ = "'" + path_ + "' has none of the Windows-1252 characters";
        return false;
    }
    // The rasterizer puts the baseline at the top plus the largest ascent, so this
    // box holds every glyph and is what text blocks measure, hit and frame.
    size.line_height = std::max(max_ascent + max_descent, 1);

    // places[i] belongs to glyphs[i] from here to the end, so neither vector may be reordered in
    // between.
    std::vector<atlas_rectangle> places(size.glyphs.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i].width = size.glyphs[i].width;
        places[i].height = size.glyphs[i].height;
    }
    const atlas_extent extent = pack_atlas(places);
    size.atlas_width = extent.width;
    size.atlas_height = extent.height;
    // White everywhere, so tinting works on the whole glyph; coverage is the alpha.
    size.atlas.assign(std::size_t(extent.width) * extent.height, 0x00FFFFFFu);
    for (std::size_t i = 0; i < places.size(); ++i) {
        baked_glyph& glyph = size.glyphs[i];
        glyph.atlas_x = places[i].x;
        glyph.atlas_y = places[i].y;
        for (std::int32_t row = 0; row < glyph.height; ++row)
            for (std::int32_t column = 0; column < glyph.width; ++column) {
                const std::uint32_t alpha = glyph.coverage[std::size_t(row) * glyph.width + column];
                // A coverage of 128 becomes 0x80FFFFFF.
                size.atlas[std::size_t(glyph.atlas_y + row) * extent.width + glyph.atlas_x + column] =
                    alpha << 24 | 0x00FFFFFFu;
            }
    }
    return true;
}

// Stops at the first size that fails, with the reason in error_. `sizes` then still ends with the
// unfinished one, so its contents count only when the result is true.
bool font_baker::bake_all(const std::vector<std::int32_t>& pixel_sizes, std::vector<baked_size>& sizes)
{
    sizes.clear();
    for (std::int32_t pixel_size : pixel_sizes) {
        sizes.emplace_back();
        if (!bake(pixel_size, sizes.back()))
            return false;
    }
    return true;
}

} // namespace quorvel

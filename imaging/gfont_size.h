#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "imaging/gfont_glyph.h"
#include "imaging/rgba_buffer.h"

namespace quorvel {

class gfont_file;

// Where a size's atlas lies in its font file: width x height pixels of four bytes at `offset`.
struct gfont_atlas_place {
    std::shared_ptr<gfont_file> file;
    std::int64_t offset = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// One pre-rendered size of a font: its metrics, glyph table and atlas. The atlas is read
// from the font file the first time it is asked for, so start-up pays only for the sizes'
// tables.
class gfont_size {
public:
    gfont_size() = default;
    gfont_size(const gfont_size&) = delete;
    gfont_size& operator=(const gfont_size&) = delete;

    // None when the size has no glyph for the code.
    const gfont_glyph* glyph(std::int32_t code) const;

    // The atlas, read on first use; safe to ask from several threads at once. Empty when
    // the size has none, or when the file no longer holds it (said in the error log).
    const rgba_buffer& atlas() const;
    // The atlas of a size made in code; it is then never read from a file.
    rgba_buffer& atlas_to_fill();
    // The reader's: where the atlas is to be read from.
    void read_atlas_from(gfont_atlas_place place) { place_ = std::move(place); }

    std::int32_t metric_1 = 0;
    std::int32_t metric_2 = 0;
    std::int32_t metric_3 = 0;
    std::int32_t metric_4 = 0;
    std::int32_t line_height = 0;
    std::int32_t max_ascent = 0;   // never below 0
    std::map<std::int32_t, gfont_glyph> glyphs;

private:
    gfont_atlas_place place_;
    mutable std::once_flag read_once_;
    mutable rgba_buffer atlas_;
};

} // namespace quorvel

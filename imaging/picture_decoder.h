#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "imaging/image.h"
#include "imaging/picture_format.h"

namespace quorvel {

// How much a picture file may make us allocate. A file states its size in its header;
// the pixels it claims must fit in the file (uncompressed formats), and a compressed
// file may not decode to more than `ratio` times its size once past `free_bytes`.
// Decoded bytes count 4 per pixel, as held in memory.
struct decode_limits {
    std::int64_t free_bytes = std::int64_t(256) << 20;  // 64 megapixels, whatever the file's size
    std::int64_t ratio = 1024;                          // decoded bytes per byte of file beyond that
    std::int64_t most_bytes = std::int64_t(1) << 30;    // 268 megapixels (16384 x 16384), never more
};

struct decode_options {
    decode_limits limits;
    // A JPEG is decoded at 1/reduction of its sides through libjpeg's DCT scaling (1, 2, 4
    // or 8); other formats always whole.
    std::int32_t reduction = 1;
    // The common PNG (8-bit RGB or RGBA, not interlaced, no gamma or transparency chunk) is
    // inflated in one piece through libdeflate, with the words libpng gives; off, libpng
    // decodes every PNG row by row. For comparing the two.
    bool png_in_one_piece = true;
};

// A decoded picture, or why there is none.
struct decode_result {
    image picture;       // empty on failure
    std::string reason;  // a sentence in English on failure, "" on success
};

// Decodes a whole picture file held in memory. Touches no shared state, so pictures may
// be decoded on several threads at once. Never reads outside `bytes`, and refuses from
// the header alone what the limits do not allow.
decode_result decode_picture(picture_format format, const std::uint8_t* bytes, std::size_t size,
                             const decode_options& options = {});

// The sides a JPEG shows, turned as its Exif orientation says, from its header alone; none
// when the header cannot be read.
struct jpeg_sides {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
std::optional<jpeg_sides> jpeg_shown_sides(const std::uint8_t* bytes, std::size_t size);
// The largest reduction (1, 2, 4 or 8) at which a width x height JPEG still decodes to at
// least cover_width x cover_height (libjpeg gives each side divided and rounded up).
std::int32_t jpeg_reduction_to_cover(std::int32_t width, std::int32_t height, std::int32_t cover_width,
                                     std::int32_t cover_height);

} // namespace quorvel

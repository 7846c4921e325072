#pragma once
// The common PNG decoded without libpng's row-by-row machinery; for the PNG decoder and its tests.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorvel::decoding {

// A plain PNG: 8-bit RGB or RGBA, not interlaced, without the tRNS and gAMA chunks, so that
// libpng (set up as the PNG decoder sets it up) hands over each pixel's bytes unchanged.
struct plain_png {
    const std::uint8_t* file = nullptr;
    std::size_t size = 0;
    std::size_t first_idat = 0;  // where the first IDAT chunk's length field starts
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool alpha = false;          // RGBA; else RGB
};

// Joins the IDAT chunks, inflates them at once through libdeflate and undoes each row's
// filter straight into width x height words (blue, green, red, alpha or 0 from the low byte
// up), the same words libpng gives. Null whenever anything is out of the ordinary: a chunk's
// CRC, a stream too short or too long or followed by more data, a window smaller than 32 KiB
// and than the picture, an unknown filter, no memory. libpng then decodes the file and says what is wrong, so the
// outcome is libpng's in every case. The words may run a few bytes past the picture.
std::unique_ptr<std::uint32_t[]> decode_png_in_one_piece(const plain_png& png);

} // namespace quorvel::decoding

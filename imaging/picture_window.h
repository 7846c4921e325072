#pragma once
#include <cstddef>
#include <cstdint>

namespace quorvel {

// Part of a larger raster of 0xAARRGGBB words: the full raster is width x height, and
// words are held for columns [x0, x1) and rows [y0, y1) only. The masks measure from the
// full raster's centre but read only the part that is held.
struct picture_window {
    const std::uint32_t* words = nullptr;  // pixel (x0, y0)
    std::ptrdiff_t stride = 0;             // words from one row to the next
    std::int32_t width = 0, height = 0;
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return !words || x0 >= x1 || y0 >= y1; }
    // Pixel (x, y) of the full raster, which must lie in the held part.
    const std::uint32_t* at(std::int32_t x, std::int32_t y) const
    {
        return words + (std::ptrdiff_t(y) - y0) * stride + (std::ptrdiff_t(x) - x0);
    }
};

} // namespace quorvel

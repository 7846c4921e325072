#pragma once
#include <cstdint>
#include <memory>

#include "imaging/pixel_surface.h"

namespace quorvel {

class image;

// An owned raster of R, G, B, A bytes, row 0 at the top: image block caches,
// glyph atlases and the preview picture.
class rgba_buffer {
public:
    rgba_buffer() = default;
    rgba_buffer(const rgba_buffer&) = delete;
    rgba_buffer& operator=(const rgba_buffer&) = delete;

    void clear();
    void allocate(std::int32_t width, std::int32_t height);
    void copy_from(const image& source);
    // Five-point smoothing; an exact copy when the size is unchanged.
    void resample_from(const image& source, std::int32_t width, std::int32_t height);
    // Stretched, smoothed and unmasked; false when nothing could be drawn.
    bool draw_scaled(pixel_surface& target, std::int32_t x0, std::int32_t y0,
                     std::int32_t width, std::int32_t height) const;

    bool empty() const { return !bytes; }
    // The four bytes of pixel (x, y).
    std::uint8_t* at(std::int32_t x, std::int32_t y) const { return bytes.get() + 4 * (x + width * y); }

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint8_t[]> bytes;
};

} // namespace quorvel

#pragma once
#include <cstdint>
#include <memory>

namespace quorvel {

// An owned raster of R, G, B, A bytes, row 0 at the top: the glyph atlases of the fonts.
class rgba_buffer {
public:
    rgba_buffer() = default;
    rgba_buffer(const rgba_buffer&) = delete;
    rgba_buffer& operator=(const rgba_buffer&) = delete;

    void clear();
    void allocate(std::int32_t width, std::int32_t height);

    bool empty() const { return !bytes; }
    // The four bytes of pixel (x, y).
    std::uint8_t* at(std::int32_t x, std::int32_t y) const { return bytes.get() + 4 * (x + width * y); }

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint8_t[]> bytes;
};

} // namespace quorvel

#pragma once
#include <cstdint>

namespace quorvel {

// Blue, green and red bytes of each 0xAARRGGBB word, as Targa and BMP store a pixel.
inline void to_bgr(const std::uint32_t* words, std::int32_t count, std::uint8_t* out)
{
    for (std::int32_t x = 0; x < count; ++x, out += 3) {
        out[0] = std::uint8_t(words[x]);
        out[1] = std::uint8_t(words[x] >> 8);
        out[2] = std::uint8_t(words[x] >> 16);
    }
}

} // namespace quorvel

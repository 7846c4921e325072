#pragma once
#include <cstdint>

namespace quorvel {

// Blue, green and red bytes of each 0xAARRGGBB word, as Targa and BMP store a 24-bit pixel.
inline void to_bgr(const std::uint32_t* words, std::int32_t count, std::uint8_t* out)
{
    for (std::int32_t x = 0; x < count; ++x, out += 3) {
        out[0] = std::uint8_t(words[x]);
        out[1] = std::uint8_t(words[x] >> 8);
        out[2] = std::uint8_t(words[x] >> 16);
    }
}

// The same with the alpha byte after red: the words' own bytes on a little-endian machine.
inline void to_bgra(const std::uint32_t* words, std::int32_t count, std::uint8_t* out)
{
    for (std::int32_t x = 0; x < count; ++x, out += 4) {
        out[0] = std::uint8_t(words[x]);
        out[1] = std::uint8_t(words[x] >> 8);
        out[2] = std::uint8_t(words[x] >> 16);
        out[3] = std::uint8_t(words[x] >> 24);
    }
}

} // namespace quorvel

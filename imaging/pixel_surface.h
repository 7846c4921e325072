#pragma once
#include <cstdint>

namespace quorvel {

// A non-owning view of 0xAARRGGBB words, row 0 at the top; all board drawing writes into one.
struct pixel_surface {
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

} // namespace quorvel

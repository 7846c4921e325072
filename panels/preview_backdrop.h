#pragma once
#include <cstdint>

#include "imaging/pixel_surface.h"

namespace quorvel {

// The light checkerboard a picture with transparent areas is shown over: squares of
// `preview_square` pixels, starting with a light one at the picture's top-left corner.
constexpr std::int32_t preview_square = 8;
constexpr std::uint32_t preview_light = 0xFFFFFFFF;
constexpr std::uint32_t preview_dark = 0xFFCCCCCC;

// The checkerboard's colour `x` and `y` pixels from the picture's top-left corner.
std::uint32_t checkerboard_at(std::int32_t x, std::int32_t y);

// The words of a rectangle, drawn with their alpha in the top byte, laid over the
// checkerboard; what is left is opaque. Clipped to the surface.
void lay_over_checkerboard(pixel_surface& target, std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height);

} // namespace quorvel

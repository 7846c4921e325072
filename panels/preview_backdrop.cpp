/*
 * Blends a rectangle of pixels in place over a two-tone checkerboard whose pattern is counted from
 * the rectangle's own corner, so it stays put on the picture even when part of that lies off the
 * surface.
 */
#include "panels/preview_backdrop.h"

#include <algorithm>

namespace quorvel {

std::uint32_t checkerboard_at(std::int32_t x, std::int32_t y)
{
    // Offsets 0 to 7 share a square: (7, 0) is light, (8, 0) dark, (8, 8) light again. Division
    // truncates toward zero, so a negative offset would widen the first square; the caller's
    // clipping keeps offsets at 0 or above.
    return ((x / preview_square + y / preview_square) % 2 == 0) ? preview_light : preview_dark;
}

void lay_over_checkerboard(pixel_surface& target, std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height)
{
    if (!target.pixels || width <= 0 || height <= 0)
        return;
    // The sums are widened because left + width can pass the 32-bit range. A rectangle wholly off
    // the surface gives an empty range.
    const std::int64_t first_x = std::max<std::int64_t>(left, 0);
    const std::int64_t end_x = std::min<std::int64_t>(std::int64_t(left) + width, target.width);
    const std::int64_t first_y = std::max<std::int64_t>(top, 0);
    const std::int64_t end_y = std::min<std::int64_t>(std::int64_t(top) + height, target.height);
    for (std::int64_t y = first_y; y < end_y; ++y) {
        std::uint32_t* row = target.pixels + std::size_t(y) * std::size_t(target.width);
        for (std::int64_t x = first_x; x < end_x; ++x) {
            const std::uint32_t word = row[x];
            const std::uint32_t alpha = word >> 24;
            const std::uint32_t under =
                checkerboard_at(static_cast<std::int32_t>(x - left), static_cast<std::int32_t>(y - top));
            std::uint32_t result = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t over = (word >> shift) & 0xFF, below = (under >> shift) & 0xFF;
                // Adding 127 rounds to nearest: 100 at alpha 128 over 204 is 151.8 and becomes
                // 152.
                result |= ((over * alpha + below * (255 - alpha) + 127) / 255) << shift;
            }
            row[x] = result;
        }
    }
}

} // namespace quorvel

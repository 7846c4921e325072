#include "elements/placeholder_box.h"

#include <algorithm>

namespace quorvel {

namespace {

void put(pixel_surface& s, std::int64_t x, std::int64_t y, std::uint32_t colour)
{
    if (x >= 0 && y >= 0 && x < s.width && y < s.height)
        s.pixels[x + static_cast<std::int64_t>(s.width) * y] = colour;
}

// How far the line from (0, 0) to (run, rise) has risen after `step`, rounded half up.
// In 128 bits: placements span up to 2^32 pixels each way.
std::int64_t along(std::int64_t step, std::int64_t rise, std::int64_t run)
{
    if (run == 0)
        return 0;
    const __int128 twice = static_cast<__int128>(2) * step * rise + run;
    return static_cast<std::int64_t>(twice / (2 * static_cast<__int128>(run)));
}

} // namespace

void placeholder_box::draw(pixel_surface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom)
{
    if (!surface.pixels || surface.width <= 0 || surface.height <= 0)
        return;
    const std::int64_t l = std::min(left, right), r = std::max(left, right);
    const std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    // Only what lies on the surface is visited, so a huge box costs no more than the screen.
    const std::int64_t x_first = std::max<std::int64_t>(l, 0), x_last = std::min<std::int64_t>(r, surface.width - 1);
    const std::int64_t y_first = std::max<std::int64_t>(t, 0), y_last = std::min<std::int64_t>(b, surface.height - 1);
    if (x_first > x_last || y_first > y_last)
        return;

    for (std::int64_t y = y_first; y <= y_last; ++y) {
        const bool edge_row = y == t || y == b;
        for (std::int64_t x = x_first; x <= x_last; ++x)
            put(surface, x, y, edge_row || x == l || x == r ? line_colour : fill_colour);
    }

    // Both diagonals, one pixel per step along the longer side: from top left to bottom
    // right, and from bottom left to top right.
    const std::int64_t w = r - l, h = b - t;
    if (w >= h) {
        for (std::int64_t x = x_first; x <= x_last; ++x) {
            const std::int64_t rise = along(x - l, h, w);
            put(surface, x, t + rise, line_colour);
            put(surface, x, b - rise, line_colour);
        }
    } else {
        for (std::int64_t y = y_first; y <= y_last; ++y) {
            put(surface, l + along(y - t, w, h), y, line_colour);
            put(surface, l + along(b - y, w, h), y, line_colour);
        }
    }
}

} // namespace quorvel

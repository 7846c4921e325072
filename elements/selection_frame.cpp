/*
 * Draws a selected item's frame straight into the surface's pixels, as four clipped lines for each
 * of three nested rectangles. draw checks the surface once and widens the item's rectangle ring by
 * ring; the two line helpers rely on that check and do the clipping themselves.
 */
#include "elements/selection_frame.h"

#include <algorithm>

namespace quorvel {

namespace {

// 64-bit coordinates: a board item far off the view must not wrap around into it.
void horizontal_line(pixel_surface& s, std::int64_t row, std::int64_t from, std::int64_t to,
                     std::uint32_t colour)
{
    if (row < 0 || row >= s.height)
        return;
    // A line wholly off one side leaves first > last and draws nothing: on a width of 100, 150 to
    // 200 becomes 150 to 99.
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min<std::int64_t>(to, s.width - 1);
    for (std::int64_t x = first; x <= last; ++x)
        s.pixels[x + static_cast<std::int64_t>(s.width) * row] = colour;
}

void vertical_line(pixel_surface& s, std::int64_t column, std::int64_t from, std::int64_t to,
                   std::uint32_t colour)
{
    if (column < 0 || column >= s.width)
        return;
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min<std::int64_t>(to, s.height - 1);
    for (std::int64_t y = first; y <= last; ++y)
        s.pixels[column + static_cast<std::int64_t>(s.width) * y] = colour;
}

} // namespace

void selection_frame::draw(pixel_surface& surface, std::int64_t left, std::int64_t top,
                           std::int64_t right, std::int64_t bottom)
{
    if (!surface.pixels || surface.width <= 0 || surface.height <= 0)
        return;
    struct ring {
        std::int64_t offset;
        std::uint32_t colour;
    };
    // Outermost first, so the inner rectangles are never overdrawn.
    for (const ring& r : {ring{4, outer_colour}, ring{2, middle_colour}, ring{0, inner_colour}}) {
        // An item spanning 10 to 20 gets lines at 6 and 24, then 8 and 22, then 10 and 20, leaving
        // one untouched pixel between neighbouring rings.
        const std::int64_t l = left - r.offset, rt = right + r.offset;
        const std::int64_t t = top - r.offset, b = bottom + r.offset;
        horizontal_line(surface, t, l, rt, r.colour);
        horizontal_line(surface, b, l, rt, r.colour);
        vertical_line(surface, l, t, b, r.colour);
        vertical_line(surface, rt, t, b, r.colour);
    }
}

} // namespace quorvel

/*
 * Packs glyph rectangles into one atlas by laying them in rows, or shelves, tallest first.
 * pack_atlas sorts indices, tries a range of widths with shelf_pack and keeps the smallest area.
 * Every trial writes positions into the caller's rectangles, so the best width is packed once more
 * at the end.
 */
#include "tools/gfont_bake/atlas_packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvel {
namespace {

// Shelf height of the tallest rectangles first; returns the height used.
std::int64_t shelf_pack(std::vector<atlas_rectangle>& rectangles, const std::vector<std::size_t>& order,
                        std::int32_t width)
{
    std::int32_t x = 0;
    std::int64_t y = 0;
    std::int32_t shelf = 0;
    for (std::size_t index : order) {
        atlas_rectangle& rectangle = rectangles[index];
        // An empty rectangle takes no room and must not start a new shelf.
        if (rectangle.width == 0 || rectangle.height == 0) {
            rectangle.x = rectangle.y = 0;
            continue;
        }
        // A new shelf starts below the tallest rectangle of the last one. The width must be at
        // least that of the widest rectangle, or one could reach past the edge even at x = 0.
        if (x + rectangle.width > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        rectangle.x = x;
        rectangle.y = static_cast<std::int32_t>(y);
        x += rectangle.width;
        shelf = std::max(shelf, rectangle.height);
    }
    return y + shelf;
}

} // namespace

atlas_extent pack_atlas(std::vector<atlas_rectangle>& rectangles)
{
    // Sorting indices leaves the caller's rectangles in their own order; the stable sort keeps
    // equal sizes in that order too.
    std::vector<std::size_t> order(rectangles.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rectangles[a].height != rectangles[b].height)
            return rectangles[a].height > rectangles[b].height;
        return rectangles[a].width > rectangles[b].width;
    });

    std::int64_t area = 0;
    std::int32_t widest = 1;
    std::int32_t total_width = 0;
    for (const atlas_rectangle& rectangle : rectangles) {
        area += std::int64_t(rectangle.width) * rectangle.height;
        widest = std::max(widest, rectangle.width);
        total_width += rectangle.width;
    }
    // The side of a square with the same area is the narrowest width worth trying. Five rectangles
    // of 4 x 4 have area 80 and side 9, so widths 9 to 18 are tried; 12 wins with two shelves, 12
    // x 8 = 96.
    const auto side = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(area))));
    const std::int32_t first = std::max(widest, side);
    const std::int32_t last = std::max(first, std::min(total_width, 2 * side));

    std::int32_t best_width = first;
    std::int64_t best_area = -1;
    std::int64_t best_height = 0;
    for (std::int32_t width = first; width <= last; ++width) {
        const std::int64_t height = shelf_pack(rectangles, order, width);
        const std::int64_t used = std::int64_t(width) * height;
        // Equal areas: the squarer atlas.
        if (best_area < 0 || used < best_area ||
            (used == best_area && std::llabs(width - height) < std::llabs(best_width - best_height))) {
            best_area = used;
            best_width = width;
            best_height = height;
        }
    }
    // The rectangles still hold the positions of the last width tried, not of the best one.
    const std::int64_t height = shelf_pack(rectangles, order, best_width);
    return {best_width, static_cast<std::int32_t>(std::max<std::int64_t>(height, 1))};
}

} // namespace quorvel

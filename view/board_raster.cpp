/*
 * Holds the pixels of one region of the board and one byte per 32-pixel tile that says whether
 * they are up to date. The owner asks stale_in() what to compose, writes the pixels through at()
 * and confirms them with mark_current(); invalidate() makes tiles stale again and reset() makes
 * all of them so. Tiles are counted from the region's corner, not the board's, so a new region
 * means a new grid. The words are not cleared, so a stale tile may hold anything.
 */
#include "view/board_raster.h"

#include <algorithm>

namespace quorvel {

void board_raster::reset(const view_rect& region)
{
    const std::size_t words = std::size_t(region.area());
    // Memory is kept when the size stays; a new size gets fresh, untouched pages.
    if (!words_ || words != std::size_t(region_.area()))
        words_ = words ? std::unique_ptr<std::uint32_t[]>(new std::uint32_t[words]) : nullptr;
    // Every empty region is stored as the same default rectangle, whatever its coordinates were.
    region_ = region.empty() ? view_rect{} : region;
    // Rounds up, so a remainder gets a tile of its own: a width of 100 gives (100 + 31) / 32 = 4
    // tiles, the last one 4 pixels wide.
    tiles_across_ = (region_.width() + tile - 1) / tile;
    tiles_down_ = (region_.height() + tile - 1) / tile;
    current_.assign(std::size_t(tiles_across_ * tiles_down_), 0);
}

// Gives tile indices, not pixels, with right and bottom one past the last, and includes tiles that
// are only touched. In a region starting at 0, columns 40 to 70 give tiles 1 to 3, that is 1 and
// 2.
view_rect board_raster::tiles_of(const view_rect& r) const
{
    const view_rect inside = intersection(r, region_);
    if (inside.empty())
        return {};
    return {(inside.left - region_.left) / tile, (inside.top - region_.top) / tile,
            (inside.right - region_.left + tile - 1) / tile, (inside.bottom - region_.top + tile - 1) / tile};
}

// A tile touched by a single pixel becomes stale as a whole. A rectangle outside the region gives
// an empty tile range, and nothing happens.
void board_raster::invalidate(const view_rect& r)
{
    const view_rect t = tiles_of(r);
    for (std::int64_t y = t.top; y < t.bottom; ++y)
        std::fill_n(current_.begin() + y * tiles_across_ + t.left, t.width(), 0);
}

std::vector<view_rect> board_raster::stale_in(const view_rect& r) const
{
    const view_rect t = tiles_of(r);
    std::vector<view_rect> found;
    // Runs of stale tiles per tile row; a run continues the one above when it spans the same tiles.
    std::vector<std::size_t> open;  // rectangles in `found` that end at the previous tile row
    for (std::int64_t y = t.top; y < t.bottom; ++y) {
        // Indices rather than pointers, because `found` may move its elements as it grows.
        std::vector<std::size_t> now;
        const std::uint8_t* row = current_.data() + y * tiles_across_;
        for (std::int64_t x = t.left; x < t.right;) {
            if (row[x]) {
                ++x;
                continue;
            }
            const std::int64_t begin = x;
            while (x < t.right && !row[x])
                ++x;
            // Back to board pixels. The last tile may reach past the region here; the clipping at
            // the end takes that off.
            const view_rect run{region_.left + begin * tile, region_.top + y * tile, region_.left + x * tile,
                                region_.top + (y + 1) * tile};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return found[i].left == run.left && found[i].right == run.right;
            });
            // Stale tiles 1 and 2 in two successive rows become one rectangle 64 pixels wide and
            // 64 high; a row with tiles 1 to 3 would start a new one.
            if (above != open.end()) {
                found[*above].bottom = run.bottom;
                now.push_back(*above);
            } else {
                found.push_back(run);
                now.push_back(found.size() - 1);
            }
        }
        // Only rectangles that reached this row can go on in the next, so one broken off by a row
        // of current tiles is not extended across it.
        open.swap(now);
    }
    for (view_rect& rect : found)
        rect = intersection(rect, region_);
    return found;
}

// Rounds inwards, where invalidate() rounds outwards: columns 10 to 70 confirm tile 1 only, as
// tiles 0 and 2 are covered in part.
void board_raster::mark_current(const view_rect& r)
{
    const view_rect inside = intersection(r, region_);
    if (inside.empty())
        return;
    // Only whole tiles: a tile's last row or column may end at the region's edge.
    const std::int64_t x0 = (inside.left - region_.left + tile - 1) / tile;
    const std::int64_t y0 = (inside.top - region_.top + tile - 1) / tile;
    // In a region 100 wide, 100 / 32 is 3, which would leave the narrow fourth tile stale forever;
    // reaching the region's edge therefore counts as covering it.
    const std::int64_t x1 = inside.right == region_.right ? tiles_across_ : (inside.right - region_.left) / tile;
    const std::int64_t y1 = inside.bottom == region_.bottom ? tiles_down_ : (inside.bottom - region_.top) / tile;
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = x0; x < x1; ++x)
            current_[std::size_t(y * tiles_across_ + x)] = 1;
}

// True only when `r` lies inside the region and every tile it touches is current.
bool board_raster::current(const view_rect& r) const
{
    if (!region_.contains(r))
        return false;
    const view_rect t = tiles_of(r);
    for (std::int64_t y = t.top; y < t.bottom; ++y)
        for (std::int64_t x = t.left; x < t.right; ++x)
            if (!current_[std::size_t(y * tiles_across_ + x)])
                return false;
    return true;
}

// Takes board coordinates, which must lie inside the region, as nothing is checked here. The
// pointer lasts until a reset() to another size replaces the memory.
std::uint32_t* board_raster::at(std::int64_t x, std::int64_t y)
{
    return words_.get() + (y - region_.top) * region_.width() + (x - region_.left);
}

const std::uint32_t* board_raster::at(std::int64_t x, std::int64_t y) const
{
    return words_.get() + (y - region_.top) * region_.width() + (x - region_.left);
}

// A view into the raster's own memory together with its place on the board; it owns nothing and
// ends with that memory.
board_pixels board_raster::pixels() const
{
    return {words_.get(), std::int32_t(region_.width()), std::int32_t(region_.height()), region_.left, region_.top};
}

} // namespace quorvel

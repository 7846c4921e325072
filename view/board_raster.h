#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "view/view_rect.h"
#include "view/view_scaler.h"

namespace quorvel {

// Composed board pixels kept between paints: for the whole board, or for a large board
// a region around the view. Which parts are current is kept per tile, so a change marks
// only the tiles it touches and the next paint composes only those in view.
class board_raster {
public:
    static constexpr std::int32_t tile = 32;

    // Holds nothing, everything to be composed. `region` lies within the board.
    void reset(const view_rect& region);
    const view_rect& region() const { return region_; }
    bool holds(const view_rect& r) const { return region_.contains(r); }

    void invalidate(const view_rect& r);
    // Tile-aligned rectangles (within the region) covering the stale tiles that meet `r`,
    // neighbours merged.
    std::vector<view_rect> stale_in(const view_rect& r) const;
    // The tiles lying wholly inside `r` become current.
    void mark_current(const view_rect& r);
    bool current(const view_rect& r) const;

    // The words of a rectangle inside the region, `stride` apart.
    std::uint32_t* at(std::int64_t x, std::int64_t y);
    const std::uint32_t* at(std::int64_t x, std::int64_t y) const;
    std::int32_t stride() const { return std::int32_t(region_.width()); }
    board_pixels pixels() const;

private:
    view_rect tiles_of(const view_rect& r) const;

    view_rect region_;
    std::int64_t tiles_across_ = 0;
    std::int64_t tiles_down_ = 0;
    std::vector<std::uint8_t> current_;
    // Pages are touched only where something is composed.
    std::unique_ptr<std::uint32_t[]> words_;
};

} // namespace quorvel

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "elements/kept_opacities.h"
#include "imaging/pixel_surface.h"
#include "view/board_raster.h"
#include "view/item_looks.h"
#include "view/selection_marks.h"
#include "view/view_geometry.h"
#include "view/view_rect.h"

namespace quorvel {

class board_document;
class item_selection;

// The board as the canvas shows it, kept up to date incrementally: the composed board
// pixels are kept between paints (board_raster) and only what a change touched is
// composed again; only the screen pixels showing it are scaled again. While one item
// alone keeps changing (a drag, a resize, wheel steps), the board beneath it is kept
// composed as well, so each step draws that item and what lies above it. Every pixel
// equals composing the whole board and scaling it.
class board_view {
public:
    // The grey around the board: half the default background's brightness.
    static constexpr std::uint32_t surround = 0xFF646464u;

    // Brings the screen up to date with the board as the geometry shows it, the frames of
    // the selected items and, when given, a rubber band over the board rectangle `band`
    // (right and bottom included); returns the screen rectangles that changed.
    std::vector<view_rect> update(const board_document& board, const item_selection& selection,
                                  const view_geometry& geometry, pixel_surface& screen,
                                  const view_rect* band = nullptr);
    // The next update draws the whole screen (its pixels were lost or replaced).
    void forget_screen() { screen_known_ = false; }
    // The next update composes everything again.
    void forget();

    const screen_marks& marks() const { return marks_; }
    const board_raster& raster() const { return raster_; }
    // Boards of more pixels than this are kept composed only around the view.
    std::int64_t whole_limit = std::int64_t(32) << 20;

private:
    // Composes exactly `r` (board, within the raster's region) into the raster.
    void compose(const board_document& board, const view_rect& r);
    // Draws the items from drawing position `from` on that meet `r`, into a surface showing `r`.
    void draw_items(std::size_t from, pixel_surface& target, const view_rect& r) const;
    // The items at drawing positions from `from` up to `to` that meet `r`, into a surface
    // whose first pixel is board pixel (left, top).
    void draw_items(std::size_t from, std::size_t to, pixel_surface& target, std::int64_t left, std::int64_t top,
                    const view_rect& r) const;
    // `r` widened until every item from drawing position `from` on that meets it lies
    // across wholly inside, within the raster's region.
    view_rect above_closure(std::size_t from, const view_rect& r) const;
    // The board below item `position` kept for the rectangle; false when it cannot be.
    bool keep_below(const board_document& board, std::size_t position, const view_rect& r);
    void drop_below();
    // Chooses the raster's region for the view; false when even the view is too large to keep.
    bool place_region(const view_geometry& geometry);
    // The whole screen drawn from bands of the board composed on the way (huge views).
    void stream(const board_document& board, const view_geometry& geometry, pixel_surface& screen);
    screen_marks marks_of(const item_selection& selection, const view_geometry& geometry) const;

    board_raster raster_;
    std::vector<item_look> looks_;
    bool board_known_ = false;
    std::int32_t board_w_ = 0;
    std::int32_t board_h_ = 0;
    std::uint32_t background_ = 0;

    // The board beneath one item, for as long as it alone changes.
    board_raster below_;
    item_id below_item_;
    std::size_t below_position_ = 0;
    // That item's mask opacities, when it is a picture.
    kept_opacities kept_;

    bool screen_known_ = false;
    view_geometry shown_;
    const std::uint32_t* screen_pixels_ = nullptr;
    std::int32_t screen_w_ = 0;
    std::int32_t screen_h_ = 0;
    screen_marks marks_;

    std::vector<std::uint32_t> scratch_;
};

} // namespace quorvel

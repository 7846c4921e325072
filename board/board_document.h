#pragma once
#include <cstdint>
#include <memory>

#include <optional>
#include <vector>

#include "board/item_place.h"
#include "board/item_selection.h"
#include "elements/image_block.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

class image_block_list;
class text_block;
class text_block_list;

constexpr std::uint32_t default_background = 0xFFC8C8C8;
constexpr std::uint32_t edge_colour = 0xFF4040FF;

// Whether composing draws what only the screen shows: the frames around the selected
// items and the boxes of missing pictures. An exported picture never has them.
enum class selection_frames { shown, hidden };

// The board without its window: size, background and both item lists in stacking order.
class board_document {
public:
    board_document();
    ~board_document();
    board_document(const board_document&) = delete;
    board_document& operator=(const board_document&) = delete;

    // Where the item of that id lies now; none when the board holds no such item.
    std::optional<item_place> find(item_id id) const;
    bool holds(item_id id) const { return find(id).has_value(); }
    const image_block* picture(item_id id) const;
    const text_block* caption(item_id id) const;
    // The topmost visible item under the board point (captions lie above pictures);
    // no item when none is there.
    item_id item_at(std::int32_t x, std::int32_t y) const;
    // The visible items whose box meets the board rectangle (edges included), in drawing order.
    std::vector<item_id> items_touching(std::int64_t left, std::int64_t top, std::int64_t right,
                                        std::int64_t bottom) const;
    // Every item's id in drawing order: the pictures bottom to top, then the captions.
    std::vector<item_id> all_items() const;
    item_id id_of(const item_place& place) const;

    // Exchanges everything with `other` (a project is read into a fresh board first).
    void swap(board_document& other);

    // Fills the target with the background, then draws the image blocks and the text blocks
    // at board position minus (xoff, yoff); when frames are shown, the boxes of missing
    // pictures above the pictures, and the frame of each item of `framed` (a picture's
    // above the pictures, a caption's above the captions). No edge marks. With
    // `pictures` whole, a picture held reduced for the screen is drawn from its whole
    // decode, as an export wants; false when memory ran out for one.
    bool compose(pixel_surface& target, std::int32_t xoff, std::int32_t yoff, selection_frames frames,
                 picture_detail pictures = picture_detail::shown, const item_selection& framed = {}) const;

    std::int32_t board_width = 0;
    std::int32_t board_height = 0;
    // The print resolution in dots per inch, 0 when the board has none.
    std::int32_t dpi = 0;
    std::uint32_t background = default_background;
    std::unique_ptr<image_block_list> image_blocks;
    std::unique_ptr<text_block_list> text_blocks;
};

// The one-pixel L in edge_colour along the board's right and bottom sides, in surface coordinates.
void draw_edge_marks(pixel_surface& target, std::int32_t board_width, std::int32_t board_height);

} // namespace quorvel

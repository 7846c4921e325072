#pragma once
#include <cstdint>
#include <memory>

#include "board/item_ref.h"
#include "elements/image_block.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

class image_block_list;
class text_block_list;

constexpr std::uint32_t default_background = 0xFFC8C8C8;
constexpr std::uint32_t edge_colour = 0xFF4040FF;

// Whether composing draws what only the screen shows: the frame around the selected
// item and the boxes of missing pictures. An exported picture never has them.
enum class selection_frames { shown, hidden };

// The board without its window: size, background and both item lists in stacking order.
class board_document {
public:
    board_document();
    ~board_document();
    board_document(const board_document&) = delete;
    board_document& operator=(const board_document&) = delete;

    void deselect_all();
    // The selected item: a caption before a picture, should both lists hold one.
    item_selection selection() const;
    // Selects that item alone (none: nothing); a reference to no item selects nothing.
    void select(const item_selection& item);
    // Whether the reference names an item of the board.
    bool holds(const item_ref& item) const;
    // Exchanges everything with `other` (a project is read into a fresh board first).
    void swap(board_document& other);

    // Fills the target with the background, then draws the image blocks and the text blocks
    // at board position minus (xoff, yoff); when frames are shown, the boxes of missing
    // pictures above the pictures, and each list's selection frame. No edge marks. With
    // `pictures` whole, a picture held reduced for the screen is drawn from its whole
    // decode, as an export wants; false when memory ran out for one.
    bool compose(pixel_surface& target, std::int32_t xoff, std::int32_t yoff, selection_frames frames,
                 picture_detail pictures = picture_detail::shown) const;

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

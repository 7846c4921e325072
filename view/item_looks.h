#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/item_place.h"
#include "elements/item_id.h"
#include "elements/image_block.h"
#include "elements/text_block.h"
#include "view/view_rect.h"

namespace quorvel {

class board_document;

// What one item of the board looks like, as far as its pixels go, with the board
// pixels it draws on. Two looks of the same block that compare equal draw the same.
struct item_look {
    item_id id;
    item_kind kind = item_kind::picture;
    const image_block* picture = nullptr;
    const text_block* caption = nullptr;
    // The pixels drawing it may write, in board coordinates; kept for a hidden item too.
    view_rect bounds;
    // The rectangle its selection frame is drawn on, right and bottom included.
    view_rect frame;

    image_settings picture_settings;
    const void* picture_pixels = nullptr;
    const void* cache_pixels = nullptr;
    std::int32_t cache_width = 0;
    std::int32_t cache_height = 0;
    text_settings caption_settings;

    const void* block() const { return kind == item_kind::picture ? static_cast<const void*>(picture) : caption; }
    bool visible() const { return kind == item_kind::picture ? picture_settings.visible : caption_settings.visible; }
    bool draws_like(const item_look& other) const;
};

// Every item in drawing order: the pictures bottom to top, then the captions.
std::vector<item_look> look_at(const board_document& board);

// What differs between two looks of a board.
struct look_changes {
    // Board rectangles whose pixels may have changed.
    std::vector<view_rect> dirty;
    // The drawing position of the one item that changed, when nothing else did
    // (no item came, went or moved in the stacking order); no_item otherwise.
    static constexpr std::size_t no_item = std::size_t(-1);
    std::size_t only_item = no_item;
};
look_changes compare_looks(const std::vector<item_look>& before, const std::vector<item_look>& after);

} // namespace quorvel

#include "board/board_document.h"

#include <algorithm>
#include <utility>

#include "elements/image_block_list.h"
#include "elements/placeholder_box.h"
#include "elements/text_block_list.h"

namespace quorvel {

board_document::board_document()
    : image_blocks(std::make_unique<image_block_list>()), text_blocks(std::make_unique<text_block_list>())
{
}

board_document::~board_document() = default;

void board_document::deselect_all()
{
    image_blocks->deselect_all();
    text_blocks->deselect_all();
}

item_selection board_document::selection() const
{
    if (const std::int32_t index = text_blocks->selected_index(); index >= 0)
        return item_ref{item_kind::caption, static_cast<std::size_t>(index)};
    if (const std::int32_t index = image_blocks->selected_index(); index >= 0)
        return item_ref{item_kind::picture, static_cast<std::size_t>(index)};
    return std::nullopt;
}

void board_document::select(const item_selection& item)
{
    deselect_all();
    if (!item)
        return;
    if (item->kind == item_kind::picture)
        image_blocks->select(item->index);
    else
        text_blocks->select(item->index);
}

bool board_document::holds(const item_ref& item) const
{
    return item.index < (item.kind == item_kind::picture ? image_blocks->size() : text_blocks->size());
}

void board_document::swap(board_document& other)
{
    std::swap(board_width, other.board_width);
    std::swap(board_height, other.board_height);
    std::swap(dpi, other.dpi);
    std::swap(background, other.background);
    image_blocks.swap(other.image_blocks);
    text_blocks.swap(other.text_blocks);
}

bool board_document::compose(pixel_surface& target, std::int32_t xoff, std::int32_t yoff,
                             selection_frames frames, picture_detail pictures) const
{
    if (!target.pixels || target.width <= 0 || target.height <= 0)
        return true;
    std::fill_n(target.pixels, static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height),
                background);
    // Text is drawn last, so a caption lies above every picture and its frame.
    const bool on_screen = frames == selection_frames::shown;
    if (pictures == picture_detail::whole) {
        if (!image_blocks->draw_all_whole(target, xoff, yoff))
            return false;
    } else {
        image_blocks->draw_all(target, xoff, yoff, false);
    }
    if (on_screen) {
        // Above the pictures, so none hides where a missing one lies.
        for (const auto& block : image_blocks->blocks())
            if (block->is_visible() && block->placeholder())
                placeholder_box::draw(target, static_cast<std::int64_t>(block->left()) - xoff,
                                      static_cast<std::int64_t>(block->top()) - yoff,
                                      static_cast<std::int64_t>(block->right()) - xoff,
                                      static_cast<std::int64_t>(block->bottom()) - yoff);
        if (const image_block* chosen = image_blocks->selected())
            chosen->draw_selection_frame(target, xoff, yoff);
    }
    text_blocks->draw_all(target, xoff, yoff, on_screen);
    return true;
}

void draw_edge_marks(pixel_surface& target, std::int32_t board_width, std::int32_t board_height)
{
    const std::int32_t w = target.width;
    const std::int32_t h = target.height;
    if (!target.pixels || w <= 0 || h <= 0)
        return;
    const std::size_t stride = static_cast<std::size_t>(w);
    if (board_width >= 0 && board_width < w && board_height >= 0 && h >= 2) {
        const std::int32_t last = std::min(h - 1, board_height);
        for (std::int32_t y = 0; y <= last; ++y)
            target.pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(board_width)] = edge_colour;
    }
    if (board_height >= 0 && board_height < h && board_width >= 0 && w >= 2) {
        const std::int32_t last = std::min(w - 1, board_width);
        std::uint32_t* row = target.pixels + static_cast<std::size_t>(board_height) * stride;
        std::fill_n(row, static_cast<std::size_t>(last) + 1, edge_colour);
    }
}

} // namespace quorvel

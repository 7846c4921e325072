/*
 * Holds a board's pictures and captions in two separate lists and answers questions that span
 * both: which item has an id, lies under a point or touches a rectangle. Drawing follows a fixed
 * layering, background first, then pictures, then captions, and hit testing searches the opposite
 * way so that it agrees with what is seen. An index has meaning only together with its kind, which
 * is why lookups pass an item_place.
 */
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

// Defined where the list types are complete, which unique_ptr needs in order to delete them.
board_document::~board_document() = default;

std::optional<item_place> board_document::find(item_id id) const
{
    // An index at or past the list's size means the id is not in that list.
    if (const std::size_t at = image_blocks->index_of(id); at < image_blocks->size())
        return item_place{item_kind::picture, at};
    if (const std::size_t at = text_blocks->index_of(id); at < text_blocks->size())
        return item_place{item_kind::caption, at};
    return std::nullopt;
}

const image_block* board_document::picture(item_id id) const
{
    return image_blocks->find(id);
}

const text_block* board_document::caption(item_id id) const
{
    return text_blocks->find(id);
}

item_id board_document::item_at(std::int32_t x, std::int32_t y) const
{
    // Captions are asked first because compose() draws them above the pictures.
    if (const std::size_t at = text_blocks->top_at(x, y); at < text_blocks->size())
        return text_blocks->id_at(at);
    if (const std::size_t at = image_blocks->top_at(x, y); at < image_blocks->size())
        return image_blocks->id_at(at);
    return {};
}

std::vector<item_id> board_document::items_touching(std::int64_t left, std::int64_t top, std::int64_t right,
                                                    std::int64_t bottom) const
{
    auto meets = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        // Edges count as touching: a picture whose right is 100 meets a rectangle whose left is
        // 100.
        return l <= right && left <= r && t <= bottom && top <= b;
    };
    std::vector<item_id> ids;
    for (std::size_t i = 0; i < image_blocks->size(); ++i) {
        const image_block& picture = *image_blocks->blocks()[i];
        if (picture.is_visible() && meets(picture.left(), picture.top(), picture.right(), picture.bottom()))
            ids.push_back(image_blocks->id_at(i));
    }
    for (std::size_t i = 0; i < text_blocks->size(); ++i) {
        const text_block& caption = *text_blocks->blocks()[i];
        const text_extent box = caption.measure();
        // The box is relative to the caption's own position, and the sums are made in 64 bits so
        // that they cannot overflow.
        if (caption.is_visible()
            && meets(std::int64_t(caption.x) + box.left, std::int64_t(caption.y) + box.top,
                     std::int64_t(caption.x) + box.right, std::int64_t(caption.y) + box.bottom))
            ids.push_back(text_blocks->id_at(i));
    }
    return ids;
}

std::vector<item_id> board_document::all_items() const
{
    // Pictures come before captions, the same order as items_touching() gives.
    std::vector<item_id> ids = image_blocks->ids();
    ids.insert(ids.end(), text_blocks->ids().begin(), text_blocks->ids().end());
    return ids;
}

item_id board_document::id_of(const item_place& place) const
{
    // The place may be stale: an index past the end gives an empty id instead of reading outside
    // the list.
    if (place.kind == item_kind::picture)
        return place.index < image_blocks->size() ? image_blocks->id_at(place.index) : item_id{};
    return place.index < text_blocks->size() ? text_blocks->id_at(place.index) : item_id{};
}

void board_document::swap(board_document& other)
{
    std::swap(board_width, other.board_width);
    std::swap(board_height, other.board_height);
    std::swap(dpi, other.dpi);
    std::swap(background, other.background);
    // The lists change owner by pointer, so no item is copied or moved in memory.
    image_blocks.swap(other.image_blocks);
    text_blocks.swap(other.text_blocks);
}

// The offsets name the board point that lands on the target's top left pixel: with xoff 200, a
// picture at left 500 is drawn from column 300. False means the whole pictures could not all be
// drawn; the target then holds the background and perhaps some pictures, but no captions.
bool board_document::compose(pixel_surface& target, std::int32_t xoff, std::int32_t yoff,
                             selection_frames frames, picture_detail pictures, const item_selection& framed) const
{
    // An empty target has nothing to draw and counts as success.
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
        image_blocks->draw_all(target, xoff, yoff);
    }
    if (on_screen) {
        // Above the pictures, so none hides where a missing one lies.
        for (const auto& block : image_blocks->blocks())
            if (block->is_visible() && block->placeholder())
                placeholder_box::draw(target, static_cast<std::int64_t>(block->left()) - xoff,
                                      static_cast<std::int64_t>(block->top()) - yoff,
                                      static_cast<std::int64_t>(block->right()) - xoff,
                                      static_cast<std::int64_t>(block->bottom()) - yoff);
        // Ids in framed may be of either kind; those not found among the pictures are skipped here
        // and looked up among the captions below.
        for (const item_id id : framed)
            if (const image_block* chosen = image_blocks->find(id))
                chosen->draw_selection_frame(target, xoff, yoff);
    }
    text_blocks->draw_all(target, xoff, yoff);
    if (on_screen)
        // A hidden caption's frame too: it is still selected.
        for (const item_id id : framed)
            if (const text_block* chosen = text_blocks->find(id))
                chosen->draw_selection_frame(target, xoff, yoff);
    return true;
}

// Marks the first column and row beyond the board, not its last ones. For a board of 800 x 600 in
// a target of 1000 x 700, column 800 is drawn over rows 0 to 600 and row 600 over columns 0 to
// 800, meeting at the corner.
void draw_edge_marks(pixel_surface& target, std::int32_t board_width, std::int32_t board_height)
{
    const std::int32_t w = target.width;
    const std::int32_t h = target.height;
    if (!target.pixels || w <= 0 || h <= 0)
        return;
    const std::size_t stride = static_cast<std::size_t>(w);
    if (board_width >= 0 && board_width < w && board_height >= 0 && h >= 2) {
        // Stops at the target's last row when the board reaches below it: with a height of 600 in
        // a target of 500 rows, the line ends at row 499.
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

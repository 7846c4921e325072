/*
 * Builds the display rows for the two item lists and turns a row number back into a kind and an
 * index. Both functions rest on the same order, images before texts, so a change of order in one
 * must be made in the other.
 */
#include "panels/board_item_rows.h"

#include <cstdint>

#include "board/item_selection.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"

namespace quorvel {

std::vector<board_item_row> board_item_rows(const image_block_list& images, const text_block_list& texts,
                                            const item_selection& selection)
{
    std::vector<board_item_row> rows;
    rows.reserve(images.blocks().size() + texts.blocks().size());
    for (std::size_t i = 0; i < images.blocks().size(); ++i)
        rows.push_back({display_path(file_name_of(images.blocks()[i]->file())), selection.contains(images.id_at(i))});
    for (std::size_t i = 0; i < texts.blocks().size(); ++i)
        rows.push_back({texts.blocks()[i]->text, selection.contains(texts.id_at(i))});
    return rows;
}

board_item board_item_at(long row, std::size_t image_count, std::size_t text_count)
{
    board_item item;
    if (row < 0)
        return item;
    const auto position = static_cast<std::size_t>(row);
    // With 3 images and 2 texts, row 4 gives text 1 (4 - 3). Row 5 leaves 2, which is not below 2,
    // so the item keeps kind none.
    if (position < image_count) {
        item.type = board_item::kind::image;
        item.index = position;
    } else if (position - image_count < text_count) {
        item.type = board_item::kind::text;
        item.index = position - image_count;
    }
    return item;
}

} // namespace quorvel

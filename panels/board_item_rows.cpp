#include "panels/board_item_rows.h"

#include <cstdint>

#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"

namespace quorvel {

std::vector<board_item_row> board_item_rows(const image_block_list& images, const text_block_list& texts)
{
    std::vector<board_item_row> rows;
    rows.reserve(images.blocks().size() + texts.blocks().size());
    const std::int32_t selected_image = images.selected_index();
    for (std::size_t i = 0; i < images.blocks().size(); ++i)
        rows.push_back({display_path(file_name_of(images.blocks()[i]->file())), static_cast<std::int32_t>(i) == selected_image});
    const std::int32_t selected_text = texts.selected_index();
    for (std::size_t i = 0; i < texts.blocks().size(); ++i)
        rows.push_back({texts.blocks()[i]->text, static_cast<std::int32_t>(i) == selected_text});
    return rows;
}

board_item board_item_at(long row, std::size_t image_count, std::size_t text_count)
{
    board_item item;
    if (row < 0)
        return item;
    const auto position = static_cast<std::size_t>(row);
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

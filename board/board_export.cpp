#include "board/board_export.h"

#include <cstdint>

#include "board/board_document.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "imaging/image.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

namespace {

template <typename List>
void reselect(List& list, std::int32_t index)
{
    list.deselect_all();
    if (index >= 0 && static_cast<std::size_t>(index) < list.blocks.size())
        list.blocks[static_cast<std::size_t>(index)]->selected = true;
}

} // namespace

bool export_image(board_document& board, const std::wstring& path)
{
    image picture;
    if (!picture.create(board.board_width, board.board_height))
        return false;

    // Selection frames must not reach the file, so the selection is set aside while composing.
    const std::int32_t image_index = board.image_blocks->selected_index();
    const std::int32_t text_index = board.text_blocks->selected_index();
    board.deselect_all();

    pixel_surface surface{picture.pixels, picture.width, picture.height};
    board.compose(surface, 0, 0);

    reselect(*board.image_blocks, image_index);
    reselect(*board.text_blocks, text_index);

    return picture.save(path);
}

} // namespace quorvel

#include "board/context_menu_choice.h"

#include "board/board_document.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"

namespace quorvel {

context_menu_kind choose_context_menu(const board_document& board, std::int32_t x, std::int32_t y)
{
    if (const text_block* text = board.text_blocks->selected(); text && text->hit_test(x, y))
        return context_menu_kind::text;
    // Edges included, like every pointer test on the board.
    if (const image_block* picture = board.image_blocks->selected();
        picture && picture->left() <= x && x <= picture->right() && picture->top() <= y && y <= picture->bottom())
        return context_menu_kind::image;
    return context_menu_kind::insert;
}

} // namespace quorvel

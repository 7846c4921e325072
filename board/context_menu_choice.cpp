/*
 * Chooses the menu by testing the point against the selected items only, so an unselected item
 * under the pointer still gives the insert menu. Captions are tried in a first pass and pictures
 * in a second: where both lie under the point, the caption wins.
 */
#include "board/context_menu_choice.h"

#include "board/board_document.h"
#include "board/item_selection.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"

namespace quorvel {

context_menu_kind choose_context_menu(const board_document& board, const item_selection& selection, std::int32_t x,
                                      std::int32_t y)
{
    for (const item_id id : selection)
        if (const text_block* text = board.caption(id); text && text->hit_test(x, y))
            return context_menu_kind::text;
    // Edges included, like every pointer test on the board.
    for (const item_id id : selection)
        if (const image_block* picture = board.picture(id); picture && picture->left() <= x && x <= picture->right()
                                                             && picture->top() <= y && y <= picture->bottom())
            return context_menu_kind::image;
    return context_menu_kind::insert;
}

} // namespace quorvel

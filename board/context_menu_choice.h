#pragma once
#include <cstdint>

namespace quorvel {

class board_document;
class item_selection;

// Which context menu a right press at a board point gets. The menu is about the
// items already selected: a right press never changes the selection. On a selected
// caption it is the caption's menu, on a selected picture the picture's (its commands
// act on every selected item).
enum class context_menu_kind {
    text,    // on the selected caption: delete it
    image,   // on the selected picture: prioritize, original size, delete
    insert,  // anywhere else: insert a picture or a caption
};

context_menu_kind choose_context_menu(const board_document& board, const item_selection& selection, std::int32_t x,
                                      std::int32_t y);

} // namespace quorvel

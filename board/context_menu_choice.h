#pragma once
#include <cstdint>

namespace quorvel {

class board_document;

// Which context menu a right press at a board point gets. The menu is about the
// item already selected: a right press never changes the selection.
enum class context_menu_kind {
    text,    // on the selected caption: delete it
    image,   // on the selected picture: prioritize, original size, delete
    insert,  // anywhere else: insert a picture or a caption
};

context_menu_kind choose_context_menu(const board_document& board, std::int32_t x, std::int32_t y);

} // namespace quorvel

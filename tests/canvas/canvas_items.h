// Pictures and captions put straight onto a started canvas, bypassing the mouse.
#pragma once
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "canvas/board_rectangle.h"
#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "elements/element_fixtures.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "support/test_support.h"
#include "support/inserted_pictures.h"

namespace quorvel::testing {

// The id of a block on the board; no item when the board does not hold it.
template <class block_type>
item_id id_of(const board_document& board, const block_type& block)
{
    for (const item_id id : board.all_items())
        if (static_cast<const void*>(board.picture(id)) == &block
            || static_cast<const void*>(board.caption(id)) == &block)
            return id;
    return {};
}
// Whether the block is among the selected items.
template <class block_type>
bool chosen(const board_edits& edits, const block_type& block)
{
    return edits.selection().contains(id_of(edits.board(), block));
}
// Selects the block in place of the selected items of its kind; those of the other kind stay.
template <class block_type>
void choose(board_edits& edits, const block_type& block)
{
    const board_document& board = edits.board();
    item_selection chosen_items = edits.selection();
    const bool picture = board.picture(id_of(board, block)) != nullptr;
    chosen_items.keep_if([&](item_id id) { return picture ? !board.picture(id) : !board.caption(id); });
    chosen_items.add(id_of(board, block));
    edits.select(chosen_items);
}
// The first selected picture or caption; null when none is.
inline const image_block* selected_picture(const board_edits& edits)
{
    for (const item_id id : edits.selection())
        if (const image_block* picture = edits.board().picture(id))
            return picture;
    return nullptr;
}
inline const text_block* selected_caption(const board_edits& edits)
{
    for (const item_id id : edits.selection())
        if (const text_block* caption = edits.board().caption(id))
            return caption;
    return nullptr;
}

// A picture of w x h written into the folder, placed at `at`, unmasked and
// left unselected. Put on the board directly, as part of the board the test starts from.
inline image_block& place_picture(board_document& board, const temp_folder& folder, std::int32_t w, std::int32_t h,
                                  rectangle at, std::uint32_t rgb)
{
    const std::string name = "p" + std::to_string(board.image_blocks->blocks().size()) + ".bmp";
    write_bytes(folder.file(name), solid_bmp(w, h, rgb));
    EXPECT_TRUE(testing::insert_picture(board, folder.wfile(name), 0, 0));
    image_block& b = *board.image_blocks->blocks().back();
    b.set_placement(at.left, at.top, at.right, at.bottom);
    return b;
}

// A caption in the Venus font with its top-left corner at (x, y), left unselected.
inline text_block& place_caption(board_document& board, const board_fonts& fonts, const std::wstring& text,
                                 std::int32_t x, std::int32_t y)
{
    board.text_blocks->add(fonts.font_by_name(L"Venus"), L"Venus", text, 0, 0);
    text_block& t = *board.text_blocks->blocks().back();
    t.x = x;
    t.y = y;
    return t;
}

} // namespace quorvel::testing

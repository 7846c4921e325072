// Pictures and captions put straight onto a started canvas, bypassing the mouse.
#pragma once
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "canvas/board_rectangle.h"
#include "board/board_document.h"
#include "board/board_fonts.h"
#include "elements/element_fixtures.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "support/test_support.h"
#include "support/inserted_pictures.h"

namespace quorvel::testing {

// The selection as the tests see it, kept by the list that holds the block.
template <class board_type>
bool chosen(const board_type& board, const image_block& block)
{
    return board.image_blocks->selected() == &block;
}
template <class board_type>
bool chosen(const board_type& board, const text_block& block)
{
    return board.text_blocks->selected() == &block;
}
// Selects the block in its own list; the other list keeps its selection.
template <class list_type, class block_type>
void choose_in(list_type& list, const block_type& block)
{
    for (std::size_t i = 0; i < list.blocks().size(); ++i)
        if (list.blocks()[i].get() == &block)
            list.select(i);
}
template <class board_type>
void choose(board_type& board, const image_block& block)
{
    choose_in(*board.image_blocks, block);
}
template <class board_type>
void choose(board_type& board, const text_block& block)
{
    choose_in(*board.text_blocks, block);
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
    board.image_blocks->deselect_all();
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
    board.text_blocks->deselect_all();
    return t;
}

} // namespace quorvel::testing

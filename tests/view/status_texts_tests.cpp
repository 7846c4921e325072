/*
 * Checks the texts that describe the board size, the pointer and the selection against the shared
 * view board. Fonts and board are built once, then one selection after another is made through the
 * edits and its text compared.
 */
#include "view/status_texts.h"

#include <gtest/gtest.h>

#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "view/view_board_fixture.h"

namespace quorvel::testing {
namespace {

TEST(status_texts, name_the_board_the_pointer_and_the_selection)
{
    temp_folder folder;
    write_view_fonts(folder);
    board_fonts fonts;
    std::wstring error;
    // The font files must be written before this load, and the captions need the loaded fonts.
    ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error)) << to_utf8(error);
    board_document board;
    quiet_notices notices;
    board_edits edits(board, notices);
    fill_view_board(edits, fonts, folder);

    EXPECT_EQ(L"400 x 300", board_size_text(400, 300));
    EXPECT_EQ(L"-3, 1048576", pointer_text(true, -3, 1048576));
    EXPECT_EQ(L"", pointer_text(false, 5, 5));
    // Filling the board ends with deselect_all, so nothing is selected yet.
    EXPECT_EQ(L"", selection_text(board, edits.selection()));

    // The second picture: 90 x 70 centred on (150, 120).
    edits.select(board.image_blocks->id_at(1));
    // The text gives the top left corner, not the centre: 150 - 90 / 2 = 105 and 120 - 70 / 2 =
    // 85.
    EXPECT_EQ(L"Image 105, 85  90 x 70", selection_text(board, edits.selection()));
    edits.select(board.text_blocks->id_at(0));
    const text_block& caption = *board.text_blocks->blocks()[0];
    const text_extent box = caption.measure();
    EXPECT_EQ(L"Text " + std::to_wstring(caption.x) + L", " + std::to_wstring(caption.y) + L"  "
                  + std::to_wstring(box.right - box.left) + L" x " + std::to_wstring(box.bottom - box.top),
              selection_text(board, edits.selection()));
    edits.select_all();
    EXPECT_EQ(std::to_wstring(board.all_items().size()) + L" items selected", selection_text(board, edits.selection()));
}

} // namespace
} // namespace quorvel::testing

/*
 * Checks which context menu is chosen for a point, given what is selected. The fixture builds one
 * board whose picture and caption overlap. A table pairs selections and points with the expected
 * menu, and the loop turns each row into an item_selection, then passes it with the board to
 * choose_context_menu.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "board/board_document.h"
#include "board/context_menu_choice.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "elements/text_fixture.h"

namespace quorvel {
namespace {

// A picture at 100..200 x 100..180 and the caption "Sample" at size 72 with its box
// at 120..361 x 50..130, so the two overlap at 120..200 x 100..130.
class context_menu_choice_test : public testing::text_font_test {
protected:
    void SetUp() override
    {
        text_font_test::SetUp();
        board.image_blocks->append(std::make_unique<image_block>());
        // The list owns the block once it is appended, so the pointer is taken back from the list
        // and must not outlive the board.
        picture = board.image_blocks->blocks().back().get();
        picture->set_placement(100, 100, 200, 180);
        board.text_blocks->add(&venus, L"Venus", L"Sample", 0, 0);
        caption = board.text_blocks->blocks().back().get();
        // Written after add, so the box starts at exactly 120, 50 whatever add makes of its own
        // arguments.
        caption->x = 120;
        caption->y = 50;
    }

    board_document board;
    image_block* picture = nullptr;
    text_block* caption = nullptr;
};

TEST_F(context_menu_choice_test, follows_the_selected_item_not_the_item_under_the_point)
{
    // Borders count as inside: 200, 180 still hits the picture and 361, 130 the caption, while x
    // 201 or y 181 is one past. At 150, 120, with both selected, the caption wins.
    const struct {
        const char* name;
        bool picture_selected, caption_selected;
        std::int32_t x, y;
        context_menu_kind expected;
    } cases[] = {
        {"nothing selected, on the picture", false, false, 150, 150, context_menu_kind::insert},
        {"nothing selected, on the caption", false, false, 300, 60, context_menu_kind::insert},
        {"picture selected, inside", true, false, 150, 150, context_menu_kind::image},
        {"picture selected, left edge", true, false, 100, 140, context_menu_kind::image},
        {"picture selected, bottom-right corner", true, false, 200, 180, context_menu_kind::image},
        {"picture selected, one past the right", true, false, 201, 140, context_menu_kind::insert},
        {"picture selected, one below", true, false, 150, 181, context_menu_kind::insert},
        {"picture selected, on the caption only", true, false, 300, 60, context_menu_kind::insert},
        {"caption selected, on it", false, true, 300, 60, context_menu_kind::text},
        {"caption selected, right edge", false, true, 361, 130, context_menu_kind::text},
        {"caption selected, on the picture only", false, true, 150, 150, context_menu_kind::insert},
        {"both selected, where they overlap", true, true, 150, 120, context_menu_kind::text},
        {"both selected, picture only", true, true, 150, 150, context_menu_kind::image},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so ids from an earlier row cannot carry over.
        item_selection selection;
        if (c.picture_selected)
            selection.add(board.image_blocks->id_at(0));
        if (c.caption_selected)
            selection.add(board.text_blocks->id_at(0));
        EXPECT_EQ(c.expected, choose_context_menu(board, selection, c.x, c.y));
    }
}

} // namespace
} // namespace quorvel

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "elements/text_block_list.h"
#include "text_fixture.h"

namespace quorvel {
namespace {

using testing::test_surface;

class text_block_list_test : public testing::text_font_test {
protected:
    // A caption at size 24: its box is 73 x 30 from (x, y).
    text_block& add_at(std::int32_t x, std::int32_t y, const std::wstring& name)
    {
        list.add(&venus, L"Venus", L"Sample", 0, 0);
        text_block& b = *list.blocks().back();
        b.font_size = 24;
        b.x = x;
        b.y = y;
        b.text = L"Sample";
        b.error = name;  // a tag for checking the order
        return b;
    }

    std::wstring order() const
    {
        std::wstring tags;
        for (const auto& b : list.blocks())
            tags += b->error_text();
        return tags;
    }

    text_block_list list;
};

TEST_F(text_block_list_test, add_centres_a_size_72_caption_on_the_point_and_selects_it)
{
    EXPECT_TRUE(list.add(&venus, L"Venus", L"Sample", 400, 300));
    ASSERT_EQ(list.blocks().size(), 1u);
    const text_block& b = *list.blocks()[0];
    EXPECT_EQ(b.font_size, 72);
    EXPECT_EQ(b.font, &venus);
    EXPECT_EQ(b.font_name, L"Venus");
    EXPECT_EQ(b.text, L"Sample");
    EXPECT_EQ(b.x, 400 - sample_width(advance_72) / 2);
    EXPECT_EQ(b.y, 300 - line_72 / 2);
    EXPECT_EQ(list.selected(), &b);
    EXPECT_EQ(list.grab_x(), 400 - b.x);
    EXPECT_EQ(list.grab_y(), 300 - b.y);

    EXPECT_TRUE(list.add(&venus, L"Venus", L"Sample", 420, 310));
    EXPECT_EQ(list.selected_index(), 1);
    EXPECT_NE(list.selected(), &b);
}

TEST_F(text_block_list_test, select_at_records_the_offset_into_the_box)
{
    add_at(64, 85, L"a");  // box 64..137 x 85..115
    ASSERT_TRUE(list.select_at(70, 90));
    EXPECT_EQ(list.grab_x(), 6);
    EXPECT_EQ(list.grab_y(), 5);
    EXPECT_FALSE(list.select_at(200, 200));
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_EQ(list.grab_x(), 0);
    EXPECT_EQ(list.grab_y(), 0);
}

TEST_F(text_block_list_test, pointing_selects_the_later_visible_block)
{
    add_at(0, 0, L"a");
    add_at(50, 10, L"b");
    text_block& hidden = add_at(0, 0, L"c");
    hidden.visible = false;
    struct row {
        std::int32_t x, y, index;
    };
    for (const row& r : {row{60, 20, 1}, row{10, 10, 0}, row{123, 40, 1}, row{124, 40, -1},
                         row{30, 30, 0}, row{49, 31, -1}}) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        EXPECT_EQ(list.select_at(r.x, r.y), r.index >= 0);
        EXPECT_EQ(list.selected_index(), r.index);
        EXPECT_NE(list.selected(), &hidden);
    }
}

TEST_F(text_block_list_test, move_to_keeps_the_grab_offset)
{
    add_at(100, 200, L"a");
    ASSERT_TRUE(list.select_at(110, 205));
    list.move_to(120, 210);
    EXPECT_EQ(list.blocks()[0]->x, 110);
    EXPECT_EQ(list.blocks()[0]->y, 205);

    list.deselect_all();
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_FALSE(list.move_to(0, 0));
    EXPECT_EQ(list.blocks()[0]->x, 110);
}

// The anchor is worked out in 64 bits: a caption pulled past the int range stays
// where it was instead of wrapping around to the far side of the board.
TEST_F(text_block_list_test, a_move_past_the_int_range_is_refused)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const text_block& low = add_at(lowest + 5, 0, L"a");
    ASSERT_TRUE(list.select_at(lowest + 15, 5));  // grabbed 10 right of the anchor
    EXPECT_FALSE(list.move_to(lowest + 2, 5));
    EXPECT_EQ(low.x, lowest + 5);
    EXPECT_TRUE(list.move_to(lowest + 20, 5));
    EXPECT_EQ(low.x, lowest + 10);

    const text_block& high = add_at(highest - 73, 0, L"b");
    ASSERT_TRUE(list.select_at(highest - 73, 0));  // grabbed at the anchor
    list.move_to(highest - 80, 0);
    ASSERT_TRUE(list.select_at(highest - 70, 20));  // grabbed 10 right, 20 down
    EXPECT_FALSE(list.move_to(highest - 60, lowest + 10));
    EXPECT_EQ(high.x, highest - 80);
    EXPECT_EQ(high.y, 0);
}

TEST_F(text_block_list_test, bring_to_front_delete_and_clear)
{
    add_at(0, 0, L"a");
    add_at(100, 0, L"b");
    add_at(200, 0, L"c");
    ASSERT_TRUE(list.select_at(105, 5));
    list.bring_to_front();
    EXPECT_EQ(order(), L"acb");
    EXPECT_EQ(list.selected_index(), 2);

    list.delete_selected();
    EXPECT_EQ(order(), L"ac");
    EXPECT_EQ(list.selected_index(), -1);
    list.delete_selected();
    list.bring_to_front();
    EXPECT_EQ(order(), L"ac");

    list.clear();
    EXPECT_TRUE(list.blocks().empty());
    EXPECT_EQ(list.selected(), nullptr);
}

TEST_F(text_block_list_test, draw_all_skips_hidden_blocks_but_frames_the_selected_one)
{
    text_block& shown = add_at(10, 10, L"a");
    text_block& hidden = add_at(10, 60, L"b");
    shown.shadow = 0;
    hidden.shadow = 0;
    ASSERT_TRUE(list.select_at(15, 65));
    hidden.visible = false;

    test_surface s(100, 100, 0xFF000000u);
    list.draw_all(s.view, 0, 0, true);
    EXPECT_EQ(s.at(10, 10), green);
    EXPECT_EQ(s.at(12, 62), 0xFF000000u);      // hidden text not drawn
    EXPECT_EQ(s.at(10, 60), 0xFF4040FAu);      // but framed: box 10..83 x 60..90
    EXPECT_EQ(s.at(83, 90), 0xFF4040FAu);
    EXPECT_EQ(s.at(87, 94), 0xFFC0C0FAu);
    EXPECT_EQ(s.count(0xFF4040FAu), 2u * 74 + 2 * 31 - 4);
    EXPECT_EQ(s.count(green), 6u * 9);
}

} // namespace
} // namespace quorvel

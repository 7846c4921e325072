/*
 * Checks a stack of captions: where a new one lands, which one a point picks, how order and ids
 * follow restacking and removal, and what gets drawn. A higher index lies nearer the top, so
 * picking favours it. A helper places small tagged captions, and reading the tags back in index
 * order shows the stacking.
 */
#include <gtest/gtest.h>

#include <cstdint>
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
        // add centres a size 72 caption on the point, so size and corner are overwritten below to
        // make (x, y) the exact top left.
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

TEST_F(text_block_list_test, add_centres_a_size_72_caption_on_the_point_on_top)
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

    EXPECT_TRUE(list.add(&venus, L"Venus", L"Sample", 420, 310));
    // b must stay valid while the list grows, so the second add may not move the first block.
    EXPECT_EQ(list.blocks()[0].get(), &b);
    EXPECT_NE(list.id_at(0), list.id_at(1));
}

TEST_F(text_block_list_test, pointing_finds_the_later_visible_block)
{
    add_at(0, 0, L"a");
    add_at(50, 10, L"b");
    add_at(0, 0, L"c").visible = false;
    struct row {
        std::int32_t x, y;
        std::size_t index;  // 3: none
    };
    // Right and bottom edges count as inside: b spans 50..123, so 123 hits and 124 misses. At (10,
    // 10) the hidden c is passed over for a. A miss gives the block count.
    for (const row& r : {row{60, 20, 1}, row{10, 10, 0}, row{123, 40, 1}, row{124, 40, 3}, row{30, 30, 0},
                         row{49, 31, 3}}) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        EXPECT_EQ(list.top_at(r.x, r.y), r.index);
    }
}

TEST_F(text_block_list_test, restack_take_and_clear)
{
    add_at(0, 0, L"a");
    add_at(100, 0, L"b");
    add_at(200, 0, L"c");
    const item_id b = list.id_at(1);
    list.restack(1, 2);
    EXPECT_EQ(order(), L"acb");
    // The id travels with its block, here from index 1 to 2.
    EXPECT_EQ(list.index_of(b), 2u);

    EXPECT_NE(list.take(2), nullptr);
    EXPECT_EQ(order(), L"ac");
    EXPECT_EQ(list.find(b), nullptr);

    list.clear();
    EXPECT_TRUE(list.blocks().empty());
    EXPECT_TRUE(list.ids().empty());
}

TEST_F(text_block_list_test, draw_all_skips_hidden_blocks)
{
    text_block& shown = add_at(10, 10, L"a");
    text_block& hidden = add_at(10, 60, L"b");
    shown.shadow = 0;
    hidden.shadow = 0;
    hidden.visible = false;

    test_surface s(100, 100, 0xFF000000u);
    list.draw_all(s.view, 0, 0);
    EXPECT_EQ(s.at(10, 10), green);
    EXPECT_EQ(s.at(12, 62), 0xFF000000u);  // hidden text not drawn
    EXPECT_EQ(s.count(0xFF4040FAu), 0u);
    EXPECT_EQ(s.count(green), 6u * 9);
}

} // namespace
} // namespace quorvel

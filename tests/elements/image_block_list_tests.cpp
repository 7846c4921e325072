/*
 * Checks how a list of image blocks keeps its order, its ids and its drawing consistent, and how
 * the error report remembers its last message. The fixture gives a test an empty list and a
 * temporary folder; blocks enter either bare, through add_plain, or with a solid bitmap written to
 * that folder and loaded back. Position in the list is stacking order: a later block is hit first
 * and drawn over an earlier one. Results are read back from file labels, ids or the pixels of a
 * test_surface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "element_fixtures.h"
#include "elements/image_block_list.h"
#include "elements/user_report.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::solid_bmp;
using testing::temp_folder;
using testing::test_surface;
using testing::write_bytes;

// A block without a picture, covering left..right x top..bottom.
image_block& add_plain(image_block_list& list, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom)
{
    // append puts the block last, that is on top, so back() is the one just added. The returned
    // reference is good while the list still owns the block.
    list.append(std::make_unique<image_block>());
    image_block& b = *list.blocks().back();
    b.set_placement(left, top, right, bottom);
    return b;
}

class image_block_list_test : public ::testing::Test {
protected:
    std::wstring picture_file(const std::string& name, std::int32_t w, std::int32_t h,
                              std::uint32_t rgb = 0x336699)
    {
        write_bytes(folder.file(name), solid_bmp(w, h, rgb));
        return folder.wfile(name);
    }

    // The picture centred on (x, y), on top, as inserting it leaves it.
    bool add_picture(const std::wstring& path, std::int32_t x, std::int32_t y)
    {
        auto block = std::make_unique<image_block>();
        // A failed load returns before the append, so the list stays as it was and the unique_ptr
        // frees the block.
        if (!block->load_file(path, x, y))
            return false;
        list.append(std::move(block));
        return true;
    }

    temp_folder folder;
    image_block_list list;
};

TEST(user_report, without_a_handler_keeps_the_last_message)
{
    // Handler and last message are reached through free functions and outlive a single test, so
    // both are reset first. Two reports follow to show that the newer one replaces the older.
    set_report_handler(nullptr);
    reset_last_report();
    EXPECT_EQ(last_report().caption, L"");
    report_error(L"Load Error", L"one");
    report_error(L"Error", L"two");
    EXPECT_EQ(last_report().caption, L"Error");
    EXPECT_EQ(last_report().text, L"two");
}

TEST_F(image_block_list_test, top_at_finds_the_topmost_visible_block)
{
    add_plain(list, 0, 0, 100, 100);
    add_plain(list, 50, 50, 150, 150);
    add_plain(list, 0, 0, 200, 200).set_visible(false);

    struct row {
        std::int32_t x, y;
        std::size_t index;  // 3: none
    };
    const std::vector<row> rows = {
        {60, 70, 1},    // both visible blocks: the later one
        {20, 30, 0},
        {150, 150, 1},  // right and bottom edges belong to the block
        {100, 40, 0},
        {151, 100, 3},  // only the invisible block is there
        {-1, 0, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        EXPECT_EQ(list.top_at(r.x, r.y), r.index);
    }
}

// Edits keep ids, not positions: an id must follow its block wherever it goes.
TEST_F(image_block_list_test, ids_stay_with_their_blocks_through_insert_take_restack_and_replace)
{
    // In the order strings a digit is a block's starting index. Restacking 1 to 3 takes it out of
    // 0123, leaving 023, and puts it back at index 3, giving 0231. An insert index past the end
    // appends, and a take past the end changes nothing.
    const struct {
        const char* name;
        char operation;  // i: insert "x" at a, t: take a, r: restack a to b, p: replace a with "y"
        std::size_t a, b;
        const wchar_t* order;
    } cases[] = {
        {"insert below", 'i', 0, 0, L"x0123"},  {"insert above", 'i', 3, 0, L"012x3"},
        {"insert past the end", 'i', 9, 0, L"0123x"},
        {"take below", 't', 1, 0, L"023"},      {"take above", 't', 3, 0, L"012"},
        {"take nothing", 't', 7, 0, L"0123"},   {"restack down", 'r', 2, 0, L"2013"},
        {"restack up", 'r', 1, 3, L"0231"},     {"replace", 'p', 2, 0, L"01y3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        std::vector<item_id> ids;
        for (std::int32_t i = 0; i < 4; ++i) {
            // The file name serves purely as a label here, so the order can be read back as a
            // string; no file is loaded.
            add_plain(list, i * 10, 0, i * 10 + 5, 5).set_file(std::to_wstring(i));
            ids.push_back(list.id_at(list.size() - 1));
        }
        const item_id fresh = fresh_item_id();
        if (c.operation == 'i') {
            auto block = std::make_unique<image_block>();
            block->set_file(L"x");
            list.insert(c.a, std::move(block), fresh);
        } else if (c.operation == 't') {
            const std::unique_ptr<image_block> taken = list.take(c.a);
            EXPECT_EQ(taken != nullptr, c.a < 4);
        } else if (c.operation == 'r') {
            list.restack(c.a, c.b);
        } else {
            auto block = std::make_unique<image_block>();
            block->set_file(L"y");
            // replace hands back the block it removed, whose label is still its starting index.
            EXPECT_EQ(list.replace(c.a, std::move(block))->file(), std::to_wstring(c.a));
        }
        std::wstring order;
        for (const auto& b : list.blocks())
            order += b->file();
        EXPECT_EQ(order, c.order);
        ASSERT_EQ(list.ids().size(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const wchar_t name = order[i];
            // An inserted block carries the id passed to insert, a replacement inherits the id of
            // the block it displaced, and the others keep the id recorded at the start.
            const item_id expected = name == L'x' ? fresh : name == L'y' ? ids[c.a] : ids[std::size_t(name - L'0')];
            EXPECT_EQ(list.id_at(i), expected) << i;
            EXPECT_EQ(list.index_of(expected), i);
            EXPECT_EQ(list.find(expected), list.blocks()[i].get());
        }
    }
}

TEST_F(image_block_list_test, reorder_puts_the_blocks_in_the_order_of_their_ids)
{
    for (std::int32_t i = 0; i < 4; ++i)
        add_plain(list, i * 10, 0, i * 10 + 5, 5).set_file(std::to_wstring(i));
    const std::vector<item_id> before = list.ids();
    list.reorder({before[0], before[2], before[3], before[1]});
    std::wstring order;
    for (const auto& b : list.blocks())
        order += b->file();
    EXPECT_EQ(order, L"0231");
    // An order that does not name every block is passed over.
    list.reorder({before[0], before[1]});
    // Two ids for four blocks leave the order at 0231, so the last block is still 1. An id the
    // list does not hold is reported as index size().
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.blocks()[3]->file(), L"1");
    EXPECT_EQ(list.index_of(fresh_item_id()), list.size());
}

TEST_F(image_block_list_test, a_stretched_placement_keeps_the_cache_until_applied)
{
    ASSERT_TRUE(add_picture(picture_file("a.bmp", 40, 30), 20, 15));
    image_block& b = *list.blocks()[0];
    image_settings wanted = b.settings();
    wanted.right = wanted.left + 20;
    wanted.bottom = wanted.top + 20;
    b.show_stretched(wanted);
    EXPECT_EQ(b.settings(), wanted);
    EXPECT_EQ(b.cache().width(), 40);  // stale while a resize goes on
    EXPECT_FALSE(b.cache_is_current());
    // The block already has these settings from show_stretched, so apply must resample the cache
    // even though no value changes.
    b.apply(wanted);
    EXPECT_EQ(b.cache().width(), 20);
    EXPECT_EQ(b.cache().height(), 20);
}

TEST_F(image_block_list_test, draw_all_draws_the_visible_blocks_in_order)
{
    ASSERT_TRUE(add_picture(picture_file("red.bmp", 6, 6, 0xFF0000), 13, 13));    // 10..16
    ASSERT_TRUE(add_picture(picture_file("green.bmp", 6, 6, 0x00FF00), 16, 16));  // 13..19
    ASSERT_TRUE(add_picture(picture_file("blue.bmp", 6, 6, 0x0000FF), 20, 20));   // 17..23
    // A new block has a radial mask, which would leave its corners as background; without a mask
    // each block is a full solid square.
    for (auto& b : list.blocks())
        b->set_mask_type(mask_kind::none);
    list.blocks()[2]->set_visible(false);

    test_surface s(30, 30, 0xFF000000u);
    list.draw_all(s.view, 0, 0);
    EXPECT_EQ(s.count(0xFF0000FFu), 0u);
    EXPECT_EQ(s.at(11, 11), 0xFFFF0000u);
    // (15, 15) lies in both red and green and shows the later one. (18, 18) lies in green and in
    // the hidden blue, and (20, 20) in blue alone, so a hidden block neither covers nor draws.
    EXPECT_EQ(s.at(15, 15), 0xFF00FF00u);
    EXPECT_EQ(s.at(18, 18), 0xFF00FF00u);
    EXPECT_EQ(s.at(20, 20), 0xFF000000u);
}

TEST_F(image_block_list_test, a_later_block_covers_an_earlier_one)
{
    ASSERT_TRUE(add_picture(picture_file("red.bmp", 6, 6, 0xFF0000), 3, 3));
    ASSERT_TRUE(add_picture(picture_file("green.bmp", 6, 6, 0x00FF00), 5, 5));
    for (auto& b : list.blocks())
        b->set_mask_type(mask_kind::none);
    test_surface s(12, 12, 0xFF000000u);
    list.draw_all(s.view, 0, 0);
    EXPECT_EQ(s.at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(s.at(4, 4), 0xFF00FF00u);
    // Red covers 0..6 and green 2..8 on both axes, so they share 4 x 4 pixels and 36 - 16 = 20 red
    // ones remain.
    EXPECT_EQ(s.count(0xFFFF0000u), 36u - 16u);

    // Red moves to the top. The surface is not cleared, so (4, 4) turns red by being drawn over
    // green.
    list.restack(0, 1);
    list.draw_all(s.view, 0, 0);
    EXPECT_EQ(s.at(4, 4), 0xFFFF0000u);
}

} // namespace
} // namespace quorvel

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

    // The picture centred on (x, y), on top and selected, as inserting it leaves it.
    bool add_picture(const std::wstring& path, std::int32_t x, std::int32_t y)
    {
        auto block = std::make_unique<image_block>();
        if (!block->load_file(path, x, y))
            return false;
        list.append(std::move(block));
        list.select(list.size() - 1);
        return true;
    }

    temp_folder folder;
    image_block_list list;
};

TEST(user_report, without_a_handler_keeps_the_last_message)
{
    set_report_handler(nullptr);
    reset_last_report();
    EXPECT_EQ(last_report().caption, L"");
    report_error(L"Load Error", L"one");
    report_error(L"Error", L"two");
    EXPECT_EQ(last_report().caption, L"Error");
    EXPECT_EQ(last_report().text, L"two");
}

TEST_F(image_block_list_test, select_at_takes_the_topmost_visible_block_and_records_the_grab)
{
    add_plain(list, 0, 0, 100, 100);
    add_plain(list, 50, 50, 150, 150);
    image_block& hidden = add_plain(list, 0, 0, 200, 200);
    hidden.set_visible(false);

    struct row {
        std::int32_t x, y, index, grab_x, grab_y;
    };
    const std::vector<row> rows = {
        {60, 70, 1, 10, 20},     // both visible blocks: the later one
        {20, 30, 0, 20, 30},
        {150, 150, 1, 100, 100}, // right and bottom edges belong to the block
        {100, 40, 0, 100, 40},
        {151, 100, -1, 0, 0},    // only the invisible block is there
        {-1, 0, -1, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        EXPECT_EQ(list.select_at(r.x, r.y), r.index >= 0);
        EXPECT_EQ(list.selected_index(), r.index);
        if (r.index >= 0) {
            EXPECT_EQ(list.grab_x(), r.grab_x);
            EXPECT_EQ(list.grab_y(), r.grab_y);
        } else {
            EXPECT_EQ(list.selected(), nullptr);
        }
        EXPECT_NE(list.selected(), &hidden);
    }
}

TEST_F(image_block_list_test, select_at_clears_a_hidden_selection)
{
    image_block& hidden = add_plain(list, 0, 0, 10, 10);
    list.select(0);
    hidden.set_visible(false);
    EXPECT_FALSE(list.select_at(5, 5));
    EXPECT_EQ(list.selected(), nullptr);
}

TEST_F(image_block_list_test, move_to_puts_the_grab_point_under_the_pointer)
{
    add_plain(list, 10, 20, 60, 50);
    add_plain(list, 100, 100, 130, 140);
    ASSERT_TRUE(list.select_at(25, 30));
    list.move_to(35, 35);
    const image_block& b = *list.blocks()[0];
    EXPECT_EQ(b.left(), 20);
    EXPECT_EQ(b.top(), 25);
    EXPECT_EQ(b.right(), 70);
    EXPECT_EQ(b.bottom(), 55);
    EXPECT_EQ(list.blocks()[1]->left(), 100);

    list.deselect_all();
    list.move_to(500, 500);
    EXPECT_EQ(b.left(), 20);
    EXPECT_EQ(list.blocks()[1]->left(), 100);
}

TEST_F(image_block_list_test, bring_to_front_keeps_the_others_in_order)
{
    for (std::int32_t i = 0; i < 4; ++i)
        add_plain(list, i * 10, 0, i * 10 + 5, 5).set_file(std::to_wstring(i));
    ASSERT_TRUE(list.select_at(12, 2));
    list.bring_to_front();
    std::wstring order;
    for (const auto& b : list.blocks())
        order += b->file();
    EXPECT_EQ(order, L"0231");
    EXPECT_EQ(list.selected_index(), 3);
    EXPECT_EQ(list.selected()->file(), L"1");

    list.deselect_all();
    list.bring_to_front();
    EXPECT_EQ(list.blocks().back()->file(), L"1");
}

// Undo puts blocks back where they were: the selection must follow its block.
TEST_F(image_block_list_test, the_selection_stays_on_its_block_through_insert_take_and_restack)
{
    const struct {
        const char* name;
        char operation;  // i: insert "x" at a, t: take a, r: restack a to b
        std::size_t a, b;
        const wchar_t* order;
        const wchar_t* selected;  // empty: none
    } cases[] = {
        {"insert below", 'i', 0, 0, L"x0123", L"2"},  {"insert above", 'i', 3, 0, L"012x3", L"2"},
        {"insert past the end", 'i', 9, 0, L"0123x", L"2"},
        {"take below", 't', 1, 0, L"023", L"2"},      {"take above", 't', 3, 0, L"012", L"2"},
        {"take the selected", 't', 2, 0, L"013", L""}, {"take nothing", 't', 7, 0, L"0123", L"2"},
        {"restack the selected", 'r', 2, 0, L"2013", L"2"}, {"restack across", 'r', 3, 0, L"3012", L"2"},
        {"restack below it", 'r', 0, 1, L"1023", L"2"},  {"restack over it", 'r', 1, 3, L"0231", L"2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        for (std::int32_t i = 0; i < 4; ++i)
            add_plain(list, i * 10, 0, i * 10 + 5, 5).set_file(std::to_wstring(i));
        list.select(2);
        if (c.operation == 'i') {
            auto block = std::make_unique<image_block>();
            block->set_file(L"x");
            list.insert(c.a, std::move(block));
        } else if (c.operation == 't') {
            const std::unique_ptr<image_block> taken = list.take(c.a);
            EXPECT_EQ(taken != nullptr, c.a < 4);
        } else {
            list.restack(c.a, c.b);
        }
        std::wstring order;
        for (const auto& b : list.blocks())
            order += b->file();
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(list.selected() ? list.selected()->file() : L"", c.selected);
    }
}

TEST_F(image_block_list_test, delete_selected_removes_only_that_block)
{
    for (std::int32_t i = 0; i < 3; ++i)
        add_plain(list, i * 10, 0, i * 10 + 5, 5).set_file(std::to_wstring(i));
    list.deselect_all();
    list.delete_selected();
    EXPECT_EQ(list.blocks().size(), 3u);

    ASSERT_TRUE(list.select_at(10, 0));
    list.delete_selected();
    ASSERT_EQ(list.blocks().size(), 2u);
    EXPECT_EQ(list.blocks()[0]->file(), L"0");
    EXPECT_EQ(list.blocks()[1]->file(), L"2");
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_EQ(list.selected_index(), -1);

    list.clear();
    EXPECT_TRUE(list.blocks().empty());
}

TEST_F(image_block_list_test, resize_handle_is_stored_and_ending_it_rebuilds_the_cache)
{
    ASSERT_TRUE(add_picture(picture_file("a.bmp", 40, 30), 20, 15));
    list.deselect_all();
    list.set_resize_handle(block_handle::bottom_right);
    EXPECT_EQ(list.resize_handle(), block_handle::none);  // no selection: nothing starts

    ASSERT_TRUE(list.select_at(40, 30));
    const block_handle handle = list.selected()->hit_handle(40, 30);
    ASSERT_EQ(handle, block_handle::bottom_right);
    list.set_resize_handle(handle);
    EXPECT_EQ(list.resize_handle(), block_handle::bottom_right);
    list.selected()->drag_handle(20, 20, false, list.resize_handle());
    EXPECT_EQ(list.selected()->cache().width(), 40);  // stale while dragging

    list.deselect_all();
    list.set_resize_handle(block_handle::none);
    EXPECT_EQ(list.resize_handle(), block_handle::bottom_right);  // no selection: the stored handle stays

    ASSERT_TRUE(list.select_at(10, 10));
    list.set_resize_handle(block_handle::none);
    EXPECT_EQ(list.resize_handle(), block_handle::none);
    EXPECT_EQ(list.selected()->cache().width(), 20);
    EXPECT_EQ(list.selected()->cache().height(), 20);
}

TEST_F(image_block_list_test, deleting_the_block_being_resized_ends_the_resize)
{
    add_plain(list, 0, 0, 50, 40);
    list.select(0);
    list.set_resize_handle(block_handle::right);
    list.delete_selected();
    EXPECT_EQ(list.resize_handle(), block_handle::none);

    add_plain(list, 0, 0, 50, 40);
    list.select(0);
    list.set_resize_handle(block_handle::bottom);
    list.clear();
    EXPECT_EQ(list.resize_handle(), block_handle::none);
}

TEST_F(image_block_list_test, draw_all_draws_visible_blocks_in_order_then_the_frame)
{
    ASSERT_TRUE(add_picture(picture_file("red.bmp", 6, 6, 0xFF0000), 13, 13));    // 10..16
    ASSERT_TRUE(add_picture(picture_file("green.bmp", 6, 6, 0x00FF00), 16, 16));  // 13..19
    ASSERT_TRUE(add_picture(picture_file("blue.bmp", 6, 6, 0x0000FF), 20, 20));   // 17..23
    for (auto& b : list.blocks())
        b->set_mask_type(mask_kind::none);
    list.blocks()[2]->set_visible(false);
    ASSERT_TRUE(list.select_at(11, 11));
    list.blocks()[0]->set_visible(false);  // selected, then hidden

    test_surface s(30, 30, 0xFF000000u);
    list.draw_all(s.view, 0, 0, true);
    EXPECT_EQ(s.count(0xFFFF0000u), 0u);
    EXPECT_EQ(s.count(0xFF0000FFu), 0u);
    EXPECT_EQ(s.at(15, 15), 0xFF00FF00u);
    // The hidden selected block still gets its frame, drawn over the green block.
    EXPECT_EQ(s.at(10, 10), 0xFF4040FAu);
    EXPECT_EQ(s.at(16, 14), 0xFF4040FAu);
    EXPECT_EQ(s.at(12, 12), 0xFF000000u);
    EXPECT_EQ(s.at(6, 6), 0xFFC0C0FAu);
    EXPECT_EQ(s.at(20, 20), 0xFFC0C0FAu);
    EXPECT_EQ(s.at(18, 18), 0xFF8080FAu);
    EXPECT_EQ(s.at(17, 17), 0xFF00FF00u);
}

TEST_F(image_block_list_test, a_later_block_covers_an_earlier_one)
{
    ASSERT_TRUE(add_picture(picture_file("red.bmp", 6, 6, 0xFF0000), 3, 3));
    ASSERT_TRUE(add_picture(picture_file("green.bmp", 6, 6, 0x00FF00), 5, 5));
    for (auto& b : list.blocks())
        b->set_mask_type(mask_kind::none);
    list.deselect_all();
    test_surface s(12, 12, 0xFF000000u);
    list.draw_all(s.view, 0, 0, true);
    EXPECT_EQ(s.at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(s.at(4, 4), 0xFF00FF00u);
    EXPECT_EQ(s.count(0xFFFF0000u), 36u - 16u);

    ASSERT_TRUE(list.select_at(1, 1));
    list.bring_to_front();
    list.deselect_all();
    list.draw_all(s.view, 0, 0, true);
    EXPECT_EQ(s.at(4, 4), 0xFFFF0000u);
}

} // namespace
} // namespace quorvel

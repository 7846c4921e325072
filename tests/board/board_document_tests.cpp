// The board without its window: lists, clearing, swapping, the edge marks and the fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "elements/text_fixture.h"
#include "imaging/gfont.h"

namespace quorvel {
namespace {

using testing::gfont_bytes;
using testing::sample_size;
using testing::temp_folder;
using testing::test_surface;
using testing::write_bytes;

// Appends a size x size picture with no file loaded; these tests need only its placement. The
// block goes to the end of the list, which is why back() is the new one, above those added before
// it.
image_block& add_plain_picture(board_document& board, std::int32_t left, std::int32_t top, std::int32_t size)
{
    board.image_blocks->append(std::make_unique<image_block>());
    image_block& b = *board.image_blocks->blocks().back();
    b.set_placement(left, top, left + size, top + size);
    return b;
}

TEST(board_document, starts_empty_with_the_default_background)
{
    board_document board;
    EXPECT_EQ(0, board.board_width);
    EXPECT_EQ(0, board.board_height);
    EXPECT_EQ(0xFFC8C8C8u, board.background);
    ASSERT_TRUE(board.image_blocks);
    ASSERT_TRUE(board.text_blocks);
    EXPECT_TRUE(board.image_blocks->blocks().empty());
    EXPECT_TRUE(board.text_blocks->blocks().empty());
}

// Items are found by id wherever they lie, and pointed at as the canvas points.
TEST(board_document, items_are_found_by_id_and_by_point)
{
    board_document board;
    // Low covers 0..10 and high 5..15, so they overlap at 5..10; the hidden one lies over both at
    // 0..30, and the caption is far off at 50, 50.
    add_plain_picture(board, 0, 0, 10);
    add_plain_picture(board, 5, 5, 10);
    add_plain_picture(board, 0, 0, 30).set_visible(false);
    board.text_blocks->add(nullptr, L"Venus", L"", 50, 50);
    const item_id low = board.image_blocks->id_at(0), high = board.image_blocks->id_at(1);
    const item_id hidden = board.image_blocks->id_at(2), caption = board.text_blocks->id_at(0);

    EXPECT_EQ(board.all_items(), (std::vector<item_id>{low, high, hidden, caption}));
    ASSERT_TRUE(board.find(caption));
    EXPECT_EQ(board.find(caption)->kind, item_kind::caption);
    EXPECT_EQ(board.find(high)->index, 1u);
    EXPECT_EQ(board.picture(caption), nullptr);
    EXPECT_EQ(board.caption(caption), board.text_blocks->blocks()[0].get());
    EXPECT_FALSE(board.find(fresh_item_id()));
    // Only picture indices 0 to 2 exist, so 7 gives the empty id instead of reading past the list.
    EXPECT_EQ(board.id_of({item_kind::picture, 7}), item_id{});

    // At 7, 7 both visible pictures lie under the point and the higher index wins. 15, 15 is the
    // last point of high, since the far edge counts as inside. 20, 20 is covered by the hidden
    // picture alone, so it gives no item.
    const struct {
        std::int32_t x, y;
        item_id expected;
    } points[] = {{2, 2, low}, {7, 7, high}, {15, 15, high}, {20, 20, {}}, {-1, 0, {}}};
    for (const auto& p : points)
        EXPECT_EQ(board.item_at(p.x, p.y), p.expected) << p.x << ", " << p.y;

    // A band touches what it meets, edges included, and never a hidden item.
    EXPECT_EQ(board.items_touching(10, 10, 40, 40), (std::vector<item_id>{low, high}));
    // Low ends at 10, so a box starting at 11 misses it; 16..29 is past high as well and lies only
    // inside the hidden picture.
    EXPECT_EQ(board.items_touching(11, 11, 14, 14), (std::vector<item_id>{high}));
    EXPECT_TRUE(board.items_touching(16, 16, 29, 29).empty());

    // Restacked, an item keeps its id.
    board.image_blocks->restack(0, 1);
    EXPECT_EQ(board.find(low)->index, 1u);
    EXPECT_EQ(board.item_at(7, 7), low);
}

// Each board has what the other lacks, a picture or a caption, and all sizes and colours differ,
// so a member left out of the swap shows. The block addresses are taken first and compared
// afterwards: the blocks themselves change hands, so pointers to them stay good.
TEST(board_document, swap_exchanges_size_background_and_items)
{
    board_document a, b;
    a.board_width = 100;
    a.board_height = 50;
    a.background = 0xFF0000FFu;
    image_block* picture = &add_plain_picture(a, 1, 2, 3);
    b.board_width = 7;
    b.board_height = 9;
    b.background = 0xFF00FF00u;
    b.text_blocks->add(nullptr, L"Soul", L"t", 0, 0);
    text_block* caption = b.text_blocks->blocks().back().get();

    a.swap(b);
    EXPECT_EQ(7, a.board_width);
    EXPECT_EQ(9, a.board_height);
    EXPECT_EQ(0xFF00FF00u, a.background);
    EXPECT_TRUE(a.image_blocks->blocks().empty());
    ASSERT_EQ(1u, a.text_blocks->blocks().size());
    EXPECT_EQ(caption, a.text_blocks->blocks()[0].get());
    EXPECT_EQ(100, b.board_width);
    EXPECT_EQ(50, b.board_height);
    EXPECT_EQ(0xFF0000FFu, b.background);
    ASSERT_EQ(1u, b.image_blocks->blocks().size());
    EXPECT_EQ(picture, b.image_blocks->blocks()[0].get());
    EXPECT_TRUE(b.text_blocks->blocks().empty());
}

// Marked pixels of a W x H surface for a board_width x board_height board.
struct edge_case {
    const char* name;
    std::int32_t w, h, board_width, board_height;
    std::size_t marked;
    std::vector<std::pair<std::int32_t, std::int32_t>> on;
    std::vector<std::pair<std::int32_t, std::int32_t>> off;
};

// The marks are the column x = board_width and the row y = board_height, just outside the board's
// own pixels, each drawn from 0 to the corner or the end of the view. A 15 x 4 board in a 10 x 8
// view has its column out of sight and its row cut to x 0..9, so 10 are marked; a 10 x 8 board
// fills the view and shows none.
TEST(draw_edge_marks, closes_the_board_where_its_sides_lie_in_view)
{
    const std::vector<edge_case> cases = {
        // column 6, rows 0..4 and row 4, columns 0..6, sharing (6, 4)
        {"board inside", 10, 8, 6, 4, 5 + 7 - 1, {{6, 0}, {6, 4}, {0, 4}, {5, 4}}, {{7, 4}, {6, 5}, {5, 3}}},
        {"wider than the view", 10, 8, 15, 4, 10, {{0, 4}, {9, 4}}, {{9, 3}, {9, 5}}},
        {"taller than the view", 10, 8, 6, 20, 8, {{6, 0}, {6, 7}}, {{5, 7}, {7, 7}}},
        {"larger both ways", 10, 8, 10, 8, 0, {}, {}},
        {"last column and row", 10, 8, 9, 7, 8 + 10 - 1, {{9, 0}, {9, 7}, {0, 7}}, {}},
        {"empty board", 10, 8, 0, 0, 1, {{0, 0}}, {{1, 0}, {0, 1}}},
        {"negative width", 10, 8, -1, 3, 0, {}, {}},
        {"negative height", 10, 8, 3, -2, 0, {}, {}},
        {"one row: no column", 10, 1, 5, 0, 6, {{0, 0}, {5, 0}}, {{6, 0}}},
        {"one column: no row", 1, 10, 0, 5, 6, {{0, 0}, {0, 5}}, {{0, 6}}},
    };
    constexpr std::uint32_t fill = 0xFF000000u;
    for (const edge_case& c : cases) {
        SCOPED_TRACE(c.name);
        test_surface s(c.w, c.h, fill);
        draw_edge_marks(s.view, c.board_width, c.board_height);
        EXPECT_EQ(c.marked, s.count(edge_colour));
        // With the count before it this accounts for the whole surface, so no pixel may take a
        // third colour.
        EXPECT_EQ(static_cast<std::size_t>(c.w * c.h) - c.marked, s.count(fill));
        for (auto [x, y] : c.on)
            EXPECT_EQ(edge_colour, s.at(x, y)) << x << ", " << y;
        for (auto [x, y] : c.off)
            EXPECT_EQ(fill, s.at(x, y)) << x << ", " << y;
    }
}

// Five one-size fonts in the files the board loads, each glyph set a little apart.
class board_fonts_test : public ::testing::Test {
protected:
    void write_font(const std::string& file, std::int32_t size)
    {
        write_bytes(folder.file(file), gfont_bytes({sample_size(size, size + 2, size / 2, 0xFFFFFFFFu)}));
    }
    // The size steps on for the skipped file too, so a font has the same size whichever is left
    // out: venus.gfont is 26 whenever it is written. A name that matches none of the five skips
    // nothing.
    void write_all_but(const std::string& missing)
    {
        std::int32_t size = 20;
        for (const char* file : {"angostura.gfont", "soulpapa.gfont", "steelfish.gfont", "venus.gfont",
                                 "vserif.gfont"}) {
            if (file != missing)
                write_font(file, size);
            size += 2;
        }
    }
    std::wstring folder_path() const { return folder.wfile(""); }

    temp_folder folder;
    board_fonts fonts;
};

TEST_F(board_fonts_test, loads_the_five_fonts_in_order_under_their_names)
{
    write_all_but("");
    std::wstring error = L"old";
    ASSERT_TRUE(fonts.load(folder_path(), error));
    EXPECT_EQ(L"", error);
    const std::vector<std::wstring> names = {L"Angostura", L"Soul", L"Steel", L"Venus", L"VSerif"};
    ASSERT_EQ(5u, fonts.font_list.size());
    ASSERT_EQ(5u, fonts.font_table.size());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The name can differ from the file's, as with Soul from soulpapa.gfont. Name, index and
        // pointer must lead to the same font, since each lookup can feed the next.
        gfont* font = fonts.font_by_name(names[i]);
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(font, fonts.font_list[i]);
        EXPECT_EQ(names[i], fonts.font_name_at(i));
        EXPECT_EQ(i, fonts.font_index_of(font));
        // The files were written with sizes 20, 22, ... in load order.
        EXPECT_EQ(1u, font->sizes.count(20 + 2 * i));
    }
}

TEST_F(board_fonts_test, lookups_outside_the_table_give_nothing)
{
    write_all_but("");
    std::wstring error;
    ASSERT_TRUE(fonts.load(folder_path(), error));
    gfont stranger;
    EXPECT_EQ(nullptr, fonts.font_by_name(L"venus"));  // names match in letter case
    EXPECT_EQ(nullptr, fonts.font_by_name(L""));
    EXPECT_EQ(-1, fonts.font_index_of(&stranger));
    EXPECT_EQ(-1, fonts.font_index_of(nullptr));
    // One past the last index, and below it -1, which is what font_index_of gives for an unknown
    // font, so its result can be passed on unchecked.
    EXPECT_EQ(L"", fonts.font_name_at(5));
    EXPECT_EQ(L"", fonts.font_name_at(-1));
}

TEST_F(board_fonts_test, a_missing_font_stops_the_load_with_its_message)
{
    const struct {
        const char* missing;
        const wchar_t* name;
        // Equal to the font's place in the load order, because the load stops at the first file
        // that is missing.
        std::size_t loaded_before;
    } cases[] = {
        {"angostura.gfont", L"Angostura", 0}, {"soulpapa.gfont", L"Soul", 1}, {"steelfish.gfont", L"Steel", 2},
        {"venus.gfont", L"Venus", 3},         {"vserif.gfont", L"VSerif", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // A folder and a board_fonts of its own for each case: files left from an earlier case
        // would fill the gap, and fonts already loaded would spoil the counts.
        temp_folder own;
        std::int32_t size = 20;
        for (const char* file : {"angostura.gfont", "soulpapa.gfont", "steelfish.gfont", "venus.gfont",
                                 "vserif.gfont"})
            if (std::string(file) != c.missing)
                write_bytes(own.file(file), gfont_bytes({sample_size(size, 30, 10, 0xFFFFFFFFu)}));
        board_fonts loaded;
        std::wstring error;
        EXPECT_FALSE(loaded.load(own.wfile(""), error));
        const std::wstring path = own.wfile(c.missing);
        EXPECT_EQ(std::wstring(L"Unable to load font: ") + c.name + L" (" + path + L")", error);
        // The fonts before it stay loaded.
        EXPECT_EQ(c.loaded_before, loaded.font_list.size());
        EXPECT_EQ(c.loaded_before, loaded.font_table.size());
    }
}

// The first load stops at Venus with Angostura, Soul and Steel in. The second must keep those
// three objects, since captions are given plain pointers to them, and add only the two that are
// lacking: 5 fonts, not 8.
TEST_F(board_fonts_test, a_second_load_keeps_the_fonts_captions_point_at)
{
    write_all_but("venus.gfont");
    std::wstring error;
    ASSERT_FALSE(fonts.load(folder_path(), error));
    gfont* soul = fonts.font_by_name(L"Soul");
    ASSERT_NE(nullptr, soul);
    write_font("venus.gfont", 26);
    ASSERT_TRUE(fonts.load(folder_path(), error));
    EXPECT_EQ(soul, fonts.font_by_name(L"Soul"));
    EXPECT_EQ(5u, fonts.font_list.size());
    EXPECT_EQ(3, fonts.font_index_of(fonts.font_by_name(L"Venus")));
}

} // namespace
} // namespace quorvel

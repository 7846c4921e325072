// Composing a small known board into a pixel_surface, pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "board/board_document.h"
#include "elements/image_block_list.h"
#include "elements/placeholder_box.h"
#include "foundation/config_element.h"
#include "elements/text_block_list.h"
#include "elements/text_fixture.h"
#include "support/inserted_pictures.h"

namespace quorvel {
namespace {

using testing::solid_bmp;
using testing::test_surface;
using testing::write_bytes;

constexpr std::uint32_t board_colour = 0xFF203040u;
constexpr std::uint32_t picture_colour = 0xFF336699u;
constexpr std::uint32_t outer_frame = 0xFFC0C0FAu;
constexpr std::uint32_t middle_frame = 0xFF8080FAu;
constexpr std::uint32_t inner_frame = 0xFF4040FAu;

// Pictures are drawn without a mask here, so each pixel is the picture's own colour.
class board_compose : public testing::text_font_test {
protected:
    void SetUp() override
    {
        text_font_test::SetUp();
        board.background = board_colour;
    }

    image_block& add_picture(const std::string& name, std::int32_t w, std::int32_t h, std::uint32_t rgb,
                             std::int32_t cx, std::int32_t cy)
    {
        write_bytes(folder.file(name), solid_bmp(w, h, rgb));
        EXPECT_TRUE(testing::insert_picture(board, folder.wfile(name), cx, cy));
        image_block& block = *board.image_blocks->blocks().back();
        block.set_mask_type(mask_kind::none);
        return block;
    }

    text_block& add_caption(const std::wstring& text, std::int32_t left, std::int32_t top)
    {
        board.text_blocks->add(&venus, L"Venus", text, 0, 0);
        text_block& caption = *board.text_blocks->blocks().back();
        caption.x = left;
        caption.y = top;
        caption.shadow = 0;
        return caption;
    }

    // Composes with the frames of `framed` when frames are shown.
    void compose(pixel_surface& target, std::int32_t xoff, std::int32_t yoff, selection_frames frames)
    {
        board.compose(target, xoff, yoff, frames, picture_detail::shown, framed);
    }

    board_document board;
    item_selection framed;
};

// Picture 20 x 10 at 20..40 x 20..30, selected; a caption's first 3 x 3 glyph at
// 19..21 x 24..26 lies over the picture's left frame line.
TEST_F(board_compose, text_lies_above_pictures_and_their_frames_at_every_offset)
{
    add_picture("blue.bmp", 20, 10, 0x336699, 30, 25);
    add_caption(L"S", 19, 24);
    framed = {board.image_blocks->id_at(0)};

    struct expected_pixel {
        std::int32_t x, y;  // board coordinates
        std::uint32_t word;
    };
    const std::vector<expected_pixel> pixels = {
        {0, 0, board_colour},       {30, 25, picture_colour}, {21, 21, picture_colour},
        {39, 29, picture_colour},   {40, 25, inner_frame},    {20, 22, inner_frame},
        {30, 30, inner_frame},      {42, 25, middle_frame},   {18, 18, middle_frame},
        {44, 25, outer_frame},      {16, 16, outer_frame},    {44, 34, outer_frame},
        {41, 25, board_colour},     {43, 25, board_colour},   {45, 25, board_colour},
        {20, 25, red},              {19, 24, red},            {21, 26, red},
        {20, 27, inner_frame},      {22, 25, picture_colour}, {19, 27, board_colour},
    };
    const struct {
        std::int32_t xoff, yoff;
    } offsets[] = {{0, 0}, {10, 5}, {-7, 3}, {15, 18}};

    for (const auto& o : offsets) {
        SCOPED_TRACE(::testing::Message() << "offset " << o.xoff << ", " << o.yoff);
        for (const selection_frames frames : {selection_frames::shown, selection_frames::hidden}) {
            test_surface s(60, 50, 0u);
            compose(s.view, o.xoff, o.yoff, frames);
            for (const expected_pixel& p : pixels) {
                const std::int32_t sx = p.x - o.xoff, sy = p.y - o.yoff;
                if (sx < 0 || sy < 0 || sx >= s.view.width || sy >= s.view.height)
                    continue;
                const bool frame = p.word == inner_frame || p.word == middle_frame || p.word == outer_frame;
                if (!frame || frames == selection_frames::shown) {
                    EXPECT_EQ(p.word, s.at(sx, sy)) << "board point " << p.x << ", " << p.y;
                }
            }
            if (frames == selection_frames::hidden) {
                for (const std::uint32_t frame : {inner_frame, middle_frame, outer_frame})
                    EXPECT_EQ(0u, s.count(frame));
            }
            // Only the one glyph and nothing of the previous contents is left.
            EXPECT_EQ(9u, s.count(red));
            EXPECT_EQ(0u, s.count(0u));
        }
    }
}

TEST_F(board_compose, the_fill_is_the_background_on_an_empty_board)
{
    for (std::uint32_t colour : {0xFFC8C8C8u, 0u, 0x12345678u}) {
        board.background = colour;
        test_surface s(7, 5, 0xDEADBEEFu);
        compose(s.view, 3, -4, selection_frames::shown);
        EXPECT_EQ(35u, s.count(colour));
    }
}

TEST_F(board_compose, hidden_blocks_are_not_drawn_but_a_selected_one_keeps_its_frame)
{
    image_block& picture = add_picture("blue.bmp", 10, 10, 0x336699, 15, 15);  // 10..20
    text_block& caption = add_caption(L"S", 2, 2);
    caption.visible = false;
    picture.set_visible(false);
    framed = item_selection(board.all_items());
    test_surface s(30, 30, 0u);
    compose(s.view, 0, 0, selection_frames::shown);
    EXPECT_EQ(0u, s.count(picture_colour));
    EXPECT_EQ(0u, s.count(red));
    // Both selected.
    EXPECT_EQ(inner_frame, s.at(10, 15));
    EXPECT_EQ(inner_frame, s.at(2, 25));  // the caption's box starts at (2, 2)
}

// Items reach past every side of a 20 x 12 target that sits between guard words;
// a write past a row's end would show up at the start of the next row.
TEST_F(board_compose, nothing_is_written_outside_the_target)
{
    constexpr std::uint32_t guard = 0xDEADBEEFu;
    constexpr std::size_t guard_words = 256;
    constexpr std::int32_t w = 20, h = 12;
    std::vector<std::uint32_t> memory(guard_words + w * h + guard_words, guard);
    pixel_surface view{memory.data() + guard_words, w, h};

    add_picture("right.bmp", 10, 4, 0x112233, 20, 5);   // 15..25 x 3..7
    add_picture("left.bmp", 8, 6, 0x445566, -1, 12);    // -5..3 x 9..15, selected: frame to -9..7 x 5..19
    add_caption(L"Sa", 18, 10);                          // glyph 18..20 x 10..12, second far right
    add_caption(L"S", -2, -1);                           // glyph -2..0 x -1..1
    framed = {board.image_blocks->id_at(1)};

    compose(view, 0, 0, selection_frames::shown);

    for (std::size_t i = 0; i < guard_words; ++i) {
        ASSERT_EQ(guard, memory[i]) << "before the target, word " << i;
        ASSERT_EQ(guard, memory[guard_words + w * h + i]) << "after the target, word " << i;
    }
    auto at = [&](std::int32_t x, std::int32_t y) { return view.pixels[x + w * y]; };
    EXPECT_EQ(0xFF112233u, at(19, 4));
    for (std::int32_t x = 0; x < 6; ++x) {
        EXPECT_EQ(board_colour, at(x, 4)) << x;  // not the wrapped right picture
        EXPECT_EQ(board_colour, at(x, 6)) << x;
    }
    EXPECT_EQ(0xFF445566u, at(2, 11));
    EXPECT_EQ(0xFF445566u, at(0, 11));           // not the caption's wrapped glyph
    EXPECT_EQ(red, at(19, 11));
    EXPECT_EQ(red, at(0, 0));
    EXPECT_EQ(red, at(0, 1));
    EXPECT_EQ(board_colour, at(1, 0));
    EXPECT_EQ(outer_frame, at(7, 5));
    EXPECT_EQ(inner_frame, at(3, 10));
    EXPECT_EQ(6u, static_cast<std::size_t>(std::count(view.pixels, view.pixels + w * h, red)));
}

// Items at both ends of the int range, each selected in turn, seen from offsets at
// both ends: each shows exactly where the offset brings it, and an item a whole
// int range away never wraps into the view.
TEST_F(board_compose, items_at_the_ends_of_the_int_range_show_only_where_the_offset_brings_them)
{
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    image_block& near_low = add_picture("low.bmp", 4, 4, 0x112233, 0, 0);
    image_block& near_high = add_picture("high.bmp", 4, 4, 0x445566, 0, 0);
    near_low.apply({low, low, low + 4, low + 4, mask_kind::none, 4, 5, true});
    near_high.apply({high - 4, high - 4, high, high, mask_kind::none, 4, 5, true});
    add_caption(L"S", low + 10, low + 10);
    add_caption(L"S", high - 10, high - 10);

    constexpr std::int32_t w = 40, h = 40;   // a caption wrapped around the int range would land here
    std::vector<std::uint32_t> pixels(w * h);
    pixel_surface view{pixels.data(), w, h};
    auto count = [&](std::uint32_t word) { return std::count(pixels.begin(), pixels.end(), word); };
    struct {
        std::int32_t xoff, yoff;
        std::uint32_t picture;   // the picture expected at (xo, yo) .. (xo + 3, yo + 3)
        std::int32_t xo, yo;
        std::int32_t glyph_x, glyph_y;   // the caption's 3 x 3 glyph, -1 for none
        bool nothing_near;               // no item, and so no frame, within reach of the view
    } cases[] = {
        {low, low, 0xFF112233u, 0, 0, 10, 10, false},
        {high - 20, high - 20, 0xFF445566u, 16, 16, 10, 10, false},
        {low + 5, low + 5, 0, 0, 0, 5, 5, false},
        {high, high, 0, 0, 0, -1, -1, false},
        {low, high - 20, 0, 0, 0, -1, -1, true},
        {high - 20, low, 0, 0, 0, -1, -1, true},
        {0, 0, 0, 0, 0, -1, -1, true},
        {-20, -20, 0, 0, 0, -1, -1, true},
    };
    for (const std::size_t selected : {0u, 1u}) {
        framed = {board.image_blocks->id_at(selected)};
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "offset " << c.xoff << ", " << c.yoff << ", selected " << selected);
            compose(view, c.xoff, c.yoff, selection_frames::hidden);
            std::int64_t expected_background = w * h;
            if (c.picture) {
                EXPECT_EQ(c.picture, pixels[c.xo + w * c.yo]);
                EXPECT_EQ(c.picture, pixels[c.xo + 3 + w * (c.yo + 3)]);
                EXPECT_EQ(16, count(c.picture));
                expected_background -= 16;
            }
            if (c.glyph_x >= 0) {
                EXPECT_EQ(red, pixels[c.glyph_x + w * c.glyph_y]);
                EXPECT_EQ(9, count(red));
                expected_background -= 9;
            } else {
                EXPECT_EQ(0, count(red));
            }
            EXPECT_EQ(expected_background, count(board_colour));
            // A frame a whole int range away must not wrap into the view either.
            compose(view, c.xoff, c.yoff, selection_frames::shown);
            if (c.nothing_near) {
                EXPECT_EQ(w * h, count(board_colour));
            }
        }
    }
}

// A picture found nowhere, at 10..18 x 10..16: a box with both diagonals on screen only.
TEST_F(board_compose, a_missing_picture_is_a_crossed_box_on_screen_and_nothing_in_an_export)
{
    image_block& missing = add_picture("blue.bmp", 8, 6, 0x336699, 14, 13);
    ASSERT_EQ(missing.left(), 10);
    ASSERT_EQ(missing.bottom(), 16);
    config_element element;
    missing.write_element(element);
    missing.become_placeholder(element);
    add_caption(L"S", 13, 12);  // glyph 13..15 x 12..14, above the box

    const std::uint32_t line = placeholder_box::line_colour, fill = placeholder_box::fill_colour;
    const struct {
        std::int32_t x, y;
        std::uint32_t word;
    } shown[] = {
        {10, 10, line}, {18, 10, line}, {10, 16, line}, {18, 16, line}, {14, 10, line}, {10, 13, line},
        {11, 11, line}, {11, 15, line}, {17, 11, line}, {17, 15, line}, {11, 13, fill}, {17, 13, fill},
        {12, 11, fill}, {14, 12, red},  {9, 13, board_colour}, {19, 13, board_colour}, {14, 17, board_colour},
    };
    test_surface screen(30, 30, 0u);
    compose(screen.view, 0, 0, selection_frames::shown);
    for (const auto& p : shown)
        EXPECT_EQ(p.word, screen.at(p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_EQ(0u, screen.count(picture_colour));

    // Exported, and hidden on screen: only the caption and the background.
    for (const selection_frames frames : {selection_frames::hidden, selection_frames::shown}) {
        missing.set_visible(frames == selection_frames::shown ? false : true);
        test_surface s(30, 30, 0u);
        compose(s.view, 0, 0, frames);
        EXPECT_EQ(9u, s.count(red));
        EXPECT_EQ(30u * 30u - 9u, s.count(board_colour));
    }
}

TEST_F(board_compose, a_target_without_pixels_is_left_alone)
{
    add_picture("blue.bmp", 4, 4, 0x336699, 2, 2);
    std::uint32_t word = 0x01020304u;
    const pixel_surface targets[] = {{nullptr, 10, 10}, {&word, 0, 1}, {&word, 1, 0}, {&word, -1, -1}};
    for (pixel_surface target : targets) {
        compose(target, 0, 0, selection_frames::shown);
        EXPECT_EQ(0x01020304u, word);
    }
}

} // namespace
} // namespace quorvel

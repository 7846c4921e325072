/*
 * Checks one caption: how setup centres its box, how drawing, hit testing and the selection frame
 * agree on that box, and what happens without glyphs, without a font or near the int limits. The
 * box is measured from the text, the font and the block's own size, while x and y hold its top
 * left corner. Most cases call setup first, then draw on a small surface and compare exact pixels,
 * often with the shadow off so that only text is counted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "elements/text_block.h"
#include "text_fixture.h"

namespace quorvel {
namespace {

using testing::test_surface;

class text_block_test : public testing::text_font_test {};

TEST(text_block_fields, start_with_their_initial_values)
{
    text_block b;
    EXPECT_EQ(b.text, L"");
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.font, nullptr);
    EXPECT_EQ(b.font_size, 10);
    EXPECT_EQ(b.colour.red, 1.0f);
    EXPECT_EQ(b.colour.green, 1.0f);
    EXPECT_EQ(b.colour.blue, 1.0f);
    EXPECT_EQ(b.colour.alpha, 1.0f);
    EXPECT_EQ(b.transparency, 1.0f);
    EXPECT_EQ(b.shadow, 1);
    EXPECT_EQ(b.font_name, L"");
    EXPECT_EQ(b.error_text(), L"");
}

TEST_F(text_block_test, setup_centres_the_box_at_the_nearest_size)
{
    struct row {
        std::int32_t size, cx, cy;
        std::wstring text;
        std::int32_t width, height;
    };
    const std::vector<row> rows = {
        {72, 400, 300, L"Sample", sample_width(advance_72), line_72},
        {60, 400, 300, L"Sample", sample_width(advance_72), line_72},  // 72 is nearest
        {24, 100, 100, L"Sample", sample_width(advance_24), line_24},
        {40, 100, 100, L"Sample", sample_width(advance_24), line_24},  // 24 is nearest
        {72, 0, 0, L"S", advance_72 + 1, line_72},                     // odd width: half toward zero
        {72, 10, 10, L"S?S", 2 * (advance_72 + 1), line_72},           // no glyph: no advance
        {72, 10, 10, L"", 0, line_72},
    };
    // Ties the sums to a known number: 41 for the S plus 5 x 40 is 241, so the first row gives x =
    // 400 - 120 = 280.
    ASSERT_EQ(sample_width(advance_72), 241);
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.size));
        text_block b;
        EXPECT_TRUE(b.setup(&venus, L"Venus", r.size, r.cx, r.cy, r.text));
        // Integer division drops the half: a lone S is 41 wide, so centred on 0 it starts at -20,
        // not -21.
        EXPECT_EQ(b.x, r.cx - r.width / 2);
        EXPECT_EQ(b.y, r.cy - r.height / 2);
        EXPECT_EQ(b.font, &venus);
        EXPECT_EQ(b.font_name, L"Venus");
        EXPECT_EQ(b.font_size, r.size);  // the wanted size is kept, not the nearest
        EXPECT_EQ(b.text, r.text);
    }
}

TEST_F(text_block_test, two_blocks_on_one_font_keep_their_own_sizes)
{
    text_block big, small;
    big.setup(&venus, L"Venus", 72, 400, 300, L"Sample");    // box 280..521 x 260..340
    small.setup(&venus, L"Venus", 24, 100, 100, L"Sample");  // box 64..137 x 85..115
    ASSERT_EQ(big.x, 280);
    ASSERT_EQ(small.x, 64);
    big.shadow = 0;
    small.shadow = 0;

    test_surface s(600, 400, 0xFF808080u);
    // The blocks share one font object, so they are drawn in both orders to show that neither
    // leaves its size behind for the other.
    small.draw(s.view, 0, 0);
    big.draw(s.view, 0, 0);
    EXPECT_EQ(s.at(280, 260), red);
    EXPECT_EQ(s.at(64, 85), green);
    big.draw(s.view, 0, 0);
    small.draw(s.view, 0, 0);
    EXPECT_EQ(s.at(281 + 41, 261), red);  // the second letter, one 72 advance further
    EXPECT_EQ(s.at(65 + 13, 86), green);

    // Measured at its own size whatever was selected last.
    small.draw(s.view, 0, 0);
    // The box includes its far edges: 280 + 241 = 521 and 260 + 80 = 340 still hit, one pixel
    // further misses.
    EXPECT_TRUE(big.hit_test(521, 340));
    EXPECT_FALSE(big.hit_test(522, 340));
    EXPECT_FALSE(big.hit_test(521, 341));
    big.draw(s.view, 0, 0);
    EXPECT_TRUE(small.hit_test(137, 115));
    EXPECT_FALSE(small.hit_test(138, 115));
    EXPECT_FALSE(small.hit_test(63, 100));

    test_surface frame(300, 120, 0xFF000000u);
    // Drawing the small block first makes 24 the size used last, yet the frame must still be
    // measured at 72.
    small.draw(frame.view, 0, 0);
    big.draw_selection_frame(frame.view, 260, 240);  // box on the surface: 20..261 x 20..100
    EXPECT_EQ(frame.at(261, 50), 0xFF4040FAu);
    EXPECT_EQ(frame.at(20, 100), 0xFF4040FAu);
    EXPECT_EQ(frame.at(263, 102), 0xFF8080FAu);
    EXPECT_EQ(frame.at(265, 16), 0xFFC0C0FAu);
    // Two rows of 242 and two columns of 81, less the four corners counted twice: 642. The lighter
    // frames lie 2 and 4 pixels further out.
    EXPECT_EQ(frame.count(0xFF4040FAu), 2u * 242 + 2 * 81 - 4);
}

TEST_F(text_block_test, draw_puts_the_shadow_two_pixels_down_and_right_under_the_text)
{
    text_block b;
    b.setup(&venus, L"Venus", 72, 0, 0, L"S");
    test_surface s(10, 10, 0xFF808080u);
    // The offset is subtracted from the block's position, so x - (x - 3) = 3 wherever setup put
    // the corner.
    b.draw(s.view, b.x - 3, b.y - 3);  // the text box starts at (3, 3)
    EXPECT_EQ(s.at(3, 3), red);
    EXPECT_EQ(s.at(5, 5), red);        // the text covers the shadow where they overlap
    EXPECT_EQ(s.at(6, 6), 0xFF000000u);
    EXPECT_EQ(s.at(7, 5), 0xFF000000u);
    EXPECT_EQ(s.at(5, 7), 0xFF000000u);
    EXPECT_EQ(s.at(2, 2), 0xFF808080u);
    EXPECT_EQ(s.count(red), 9u);
    // The shadow square covers 5..7 both ways and the text 3..5; they share only (5, 5), leaving 8
    // of its 9 pixels.
    EXPECT_EQ(s.count(0xFF000000u), 8u);

    // Despite its name this is an opacity: 1 draws solid, 0.5 lets half the text colour through.
    // Over black the backdrop adds nothing.
    b.transparency = 0.5f;
    b.shadow = 0;
    test_surface faded(10, 10, 0xFF000000u);
    b.draw(faded.view, b.x - 3, b.y - 3);
    EXPECT_EQ(faded.at(3, 3), 0xFF7F0000u);  // 255 x 0.5 truncated
}

TEST_F(text_block_test, a_text_without_glyphs_is_hit_only_on_its_left_column)
{
    text_block b;
    b.setup(&venus, L"Venus", 72, 50, 50, L"???");
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(b.y, 10);
    // With no advances the width is 0, and because both edges are inclusive, column 50 alone
    // remains, over the full line height 10..90.
    EXPECT_TRUE(b.hit_test(50, 10));
    EXPECT_TRUE(b.hit_test(50, 90));
    EXPECT_FALSE(b.hit_test(51, 50));
    EXPECT_FALSE(b.hit_test(49, 50));
}

TEST_F(text_block_test, a_new_font_size_keeps_the_top_left_corner)
{
    text_block b;
    b.setup(&venus, L"Venus", 72, 400, 300, L"Sample");  // box 280..521 x 260..340
    b.font_size = 24;  // as the property sheet writes it: no re-centring
    EXPECT_EQ(b.x, 280);
    EXPECT_EQ(b.y, 260);
    // The box shrinks to 73 x 30 from the same corner, so its last hit is (353, 290).
    EXPECT_TRUE(b.hit_test(280 + sample_width(advance_24), 260 + line_24));
    EXPECT_FALSE(b.hit_test(281 + sample_width(advance_24), 260));
    EXPECT_FALSE(b.hit_test(300, 261 + line_24));
}

// The box's place on the surface is worked out in 64 bits: a caption near an end of the
// int range shows where the view's offset puts it, and one the offset carries past the
// range is simply off the surface.
TEST_F(text_block_test, a_caption_near_the_int_limits_draws_where_the_offset_puts_it)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* name;
        std::int32_t x, y, xoff, yoff;
        bool shown;
    } cases[] = {
        {"left end, view beside it", lowest + 5, 0, lowest + 2, -3, true},
        {"bottom end, view beside it", 0, highest - 90, -3, highest - 93, true},
        {"left end, view to the right", lowest + 5, 0, 100, -3, false},
        {"right end, view to the left", highest - 5, 0, -100, -3, false},
        {"top end, view below", 0, lowest + 5, -3, 100, false},
        {"bottom end, view above", 0, highest - 5, -3, -100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_block b;
        // Called for the font, size and text; the position it works out is replaced next.
        b.setup(&venus, L"Venus", 72, 0, 0, L"S");
        b.x = c.x;
        b.y = c.y;
        b.shadow = 0;
        test_surface s(10, 10, 0xFF808080u);
        b.draw(s.view, c.xoff, c.yoff);
        // Shown cases land at (3, 3), as in (lowest + 5) - (lowest + 2). In the others the
        // difference leaves the int range, as in lowest + 5 - 100, and no pixel may appear.
        EXPECT_EQ(s.count(red), c.shown ? 9u : 0u);
        if (c.shown) {
            EXPECT_EQ(s.at(3, 3), red);
        }
    }
}

TEST(text_block_without_font, draws_nothing_and_measures_zero)
{
    text_block b;
    b.setup(nullptr, L"", 72, 5, 6, L"Sample");
    // Without a font both sides measure 0, so centring leaves the point itself as the corner.
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.y, 6);
    test_surface s(8, 8, 0xFF123456u);
    b.draw(s.view, 0, 0);
    // All 8 x 8 pixels keep their colour, so the shadow, on by default, is skipped as well.
    EXPECT_EQ(s.count(0xFF123456u), 64u);
    EXPECT_FALSE(b.hit_test(6, 6));
}

} // namespace
} // namespace quorvel

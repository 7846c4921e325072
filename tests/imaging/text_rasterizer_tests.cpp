/*
 * Checks how text is measured, which pixels its glyphs reach and which words drawing leaves on a
 * surface. The helpers build small fonts in memory: add_size() makes a size, its atlas is filled
 * with one colour, and add_glyph() adds metrics that point into that atlas. Drawing goes to a
 * test_surface, whose contents are compared as single words or as a picture of characters, with
 * guard words to catch writes outside it. The tests climb from copying one glyph, with its
 * blending and clipping, to whole lines on a baseline and text with a shadow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "imaging/gfont.h"
#include "imaging/rgba_buffer.h"
#include "imaging/text_rasterizer.h"

namespace quorvel {
namespace {

// Surface words hold alpha in the top byte, then red, green and blue, unlike the atlas, whose
// bytes run red, green, blue, alpha.
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t grey = 0xFF808080u;

// An atlas filled with one R, G, B, A pixel.
void fill_atlas(rgba_buffer& atlas, std::int32_t width, std::int32_t height, std::uint32_t rgba)
{
    atlas.allocate(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* p = atlas.at(x, y);
            // Storing into a byte keeps only the low eight bits, so no mask is needed: for
            // 0xC86432FF the shift by 16 gives 0xC864 and 0x64 is stored.
            p[0] = rgba >> 24;
            p[1] = rgba >> 16;
            p[2] = rgba >> 8;
            p[3] = rgba;
        }
}

// The width and height are in pixels, but top and left are fractions of the atlas's height and
// width. Their default of 0 cuts the glyph from the atlas's top left corner.
gfont_glyph make_glyph(std::int32_t code, std::int32_t advance, std::int32_t x_offset, std::int32_t ascent,
                       std::int32_t width, std::int32_t height, float top = 0.0f, float left = 0.0f)
{
    gfont_glyph glyph;
    glyph.code = code;
    glyph.advance = advance;
    glyph.x_offset = x_offset;
    glyph.ascent = ascent;
    glyph.width = width;
    glyph.height = height;
    glyph.atlas_top = top;
    glyph.atlas_left = left;
    return glyph;
}

// The size lives on the heap and is owned by the font, so the returned reference stays good when
// further sizes are added. Using a key again destroys the size it held before.
gfont_size& add_size(gfont& font, std::int32_t key, std::int32_t line_height)
{
    auto& size = font.sizes[key];
    size = std::make_unique<gfont_size>();
    size->line_height = line_height;
    return *size;
}

void add_glyph(gfont_size& size, const gfont_glyph& glyph)
{
    size.glyphs[glyph.code] = glyph;
    // The largest ascent places the baseline for the whole size, so one tall glyph moves every
    // other glyph down. Putting a glyph into the map without this line would leave the baseline
    // wrong.
    size.max_ascent = std::max(size.max_ascent, glyph.ascent);
}

// A surface over its own words, with guard words on both sides that must stay untouched.
struct test_surface {
    // The view points into this object's own words, so a copy's view would still show the
    // original's pixels.
    test_surface(std::int32_t width, std::int32_t height, std::uint32_t fill)
        : words(std::size_t(width) * height + 2 * guard, 0xDEADBEEFu),
          view{words.data() + guard, width, height}
    {
        std::fill(words.begin() + guard, words.end() - guard, fill);
    }
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return view.pixels[std::size_t(y) * view.width + x]; }
    bool guards_intact() const
    {
        // Only writes before the first pixel or after the last one land here, and only within 16
        // words. A row that runs over its end in the middle of the surface spills into the next
        // row and has to be caught by picture().
        auto untouched = [](std::uint32_t w) { return w == 0xDEADBEEFu; };
        return std::all_of(words.begin(), words.begin() + guard, untouched) &&
               std::all_of(words.end() - guard, words.end(), untouched);
    }
    // One character per pixel: '#' for `ink`, '.' for anything else.
    std::string picture(std::uint32_t ink) const
    {
        std::string rows;
        for (std::int32_t y = 0; y < view.height; ++y) {
            for (std::int32_t x = 0; x < view.width; ++x)
                rows += at(x, y) == ink ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }

    static constexpr std::size_t guard = 16;
    // Declared before the view because members are initialised in this order and the view takes
    // its pointer from the allocated words.
    std::vector<std::uint32_t> words;
    pixel_surface view;
};

const text_colour white_colour{1.0f, 1.0f, 1.0f, 1.0f};
const text_colour red_colour{1.0f, 0.0f, 0.0f, 1.0f};

// Size 12: 'A' advance 5, 'B' advance 7, code -23 (é) advance 9, code -110 (’) advance 3;
// all 1 × 1 white. Like a font baked before the typographic characters, it has no € (-128).
class measure_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        gfont_size& size = add_size(font, 12, 10);
        fill_atlas(size.atlas_to_fill(), 1, 1, 0xFFFFFFFFu);
        add_glyph(size, make_glyph('A', 5, 1, 3, 1, 1));
        add_glyph(size, make_glyph('B', 7, -2, 8, 1, 1));
        // A code is the character's Windows-1252 byte read as a signed value: 0xE9 is 233 - 256 =
        // -23, and 0x92 is 146 - 256 = -110.
        add_glyph(size, make_glyph(-23, 9, 0, 1, 1, 1));
        add_glyph(size, make_glyph(-110, 3, 0, 1, 1, 1));
        add_glyph(size, make_glyph(233, 100, 0, 1, 1, 1));   // must never be found: codes are signed
    }
    gfont font;
};

TEST_F(measure_test, extents_sum_advances_of_found_glyphs)
{
    // Only advances count: "AB" is 5 + 7 = 12, whatever the x offsets of 1 and -2 and the glyph
    // widths are. With é between them it is 5 + 9 + 7 = 21.
    const struct {
        std::wstring text;
        std::int32_t right;
    } cases[] = {
        {L"", 0},
        {L"A", 5},
        {L"AB", 12},
        {L"AxBy", 12},           // no glyph: no advance
        {L"xyz", 0},
        {L"\u00E9", 9},          // é is byte 0xE9, code -23
        {L"A\u00E9B", 21},
        {L"A\u2019B", 15},       // ’ is Windows-1252 byte 0x92, code -110
        {L"\u0092", 0},          // the C1 control code is not ’
        {L"\u20ACAB", 12},       // € (byte 0x80) without a glyph in this font: left out
        {L"A\u0100B", 12},       // no Windows-1252 byte: left out, the text goes on
        {L"A\U0001F600B\u2192", 12},
        {L"A\nB", 12},           // control characters are ordinary lookups
    };
    for (const auto& c : cases) {
        const text_extent extent = measure_text(c.text, font.size_near(12));
        EXPECT_EQ(extent.right, c.right) << ::testing::PrintToString(c.text);
        EXPECT_EQ(extent.left, 0);
        EXPECT_EQ(extent.top, 0);
        // The height is the size's line height, even for an empty text or one without a single
        // known glyph.
        EXPECT_EQ(extent.bottom, 10);
    }
}

TEST(measure_text, an_unloaded_font_measures_nothing)
{
    gfont font;
    const text_extent extent = measure_text(L"AB", font.size_near(12));
    EXPECT_EQ(extent.right, 0);
    // Without any size there is no line height either, so the bottom is 0 here, whereas an empty
    // text in a loaded font still measures 10.
    EXPECT_EQ(extent.bottom, 0);
}

TEST(blit_glyph, compositing_arithmetic)
{
    // Expected words worked out from tinted = P × colour, t = float(a1 / 255 × transparency),
    // out = tinted × t + S × (1 − t), each step truncated toward zero.
    const struct {
        const char* name;
        std::uint32_t atlas_rgba;
        std::uint32_t surface;
        text_colour colour;
        float transparency;
        // The two products are truncated separately before they are added. In "everything at once"
        // the tinted blue is 240 × 0.9 = 216 and t is 160 / 255 × 0.6 = 0.376, so blue is 81 + 155
        // = 236 (0xEC); adding 81.3 and 155.9 first would give 237. The alpha of the result is 255
        // whatever the surface held.
        std::uint32_t expected;
    } cases[] = {
        {"opaque replaces", 0x0A141EFFu, 0xFF808080u, white_colour, 1.0f, 0xFF0A141Eu},
        {"alpha zero keeps", 0xFFFFFFFFu & 0xFFFFFF00u, 0xFF123456u, white_colour, 1.0f, 0xFF123456u},
        {"alpha zero makes opaque", 0xFFFFFF00u, 0x00123456u, white_colour, 1.0f, 0xFF123456u},
        {"transparency zero", 0xFFFFFFFFu, 0xFF123456u, white_colour, 0.0f, 0xFF123456u},
        {"half transparency", 0xFFFFFFFFu, black, white_colour, 0.5f, 0xFF7F7F7Fu},
        {"transparency 0.7", 0xFFFFFFFFu, black, white_colour, 0.7f, 0xFFB2B2B2u},
        {"tinted", 0xC86432FFu, black, {0.5f, 0.25f, 1.0f, 1.0f}, 1.0f, 0xFF641932u},
        {"colour alpha halves", 0xFFFFFFFFu, black, {1.0f, 1.0f, 1.0f, 0.5f}, 1.0f, 0xFF7F7F7Fu},
        // t = 128/255 in single precision: blue 255 × (1 − t) = 126.99.. gives 126.
        {"half covered over blue", 0xFF000080u, 0xFF0000FFu, white_colour, 1.0f, 0xFF80007Eu},
        {"everything at once", 0x5AB4F0C8u, 0xFF0A64FAu, {0.7f, 0.3f, 0.9f, 0.8f}, 0.6f, 0xFF1D52ECu},
        // Out of range inputs are limited to a channel, never wrapped.
        {"colour above one", 0xC8C8C8FFu, black, {2.0f, 2.0f, 2.0f, 1.0f}, 1.0f, 0xFFFFFFFFu},
        {"negative colour", 0xC8C8C8FFu, black, {-1.0f, -1.0f, -1.0f, 1.0f}, 1.0f, black},
    };
    for (const auto& c : cases) {
        rgba_buffer atlas;
        fill_atlas(atlas, 1, 1, c.atlas_rgba);
        test_surface surface(1, 1, c.surface);
        // The clip is first row, last row, first column, last column, all inclusive, so four zeros
        // still let one pixel through.
        blit_glyph(atlas, 0, 0, 1, 1, 0, 0, surface.view, c.colour, {0, 0, 0, 0}, c.transparency);
        EXPECT_EQ(surface.at(0, 0), c.expected) << c.name;
    }
}

TEST(blit_glyph, clips_at_the_surface_edges)
{
    rgba_buffer atlas;
    fill_atlas(atlas, 2, 2, 0xFFFFFFFFu);
    // At (-1, -1) the glyph covers rows and columns -1 and 0, which leaves one pixel in the
    // corner. Offsets of -2 and 4 are the first at which nothing is left, so a bound that is off
    // by one shows up here.
    const struct {
        std::int32_t dx, dy;
        const char* picture;
    } cases[] = {
        {1, 1, "....\n.##.\n.##.\n....\n"},
        {-1, -1, "#...\n....\n....\n....\n"},
        {3, 3, "....\n....\n....\n...#\n"},
        {3, -1, "...#\n....\n....\n....\n"},
        {-1, 3, "....\n....\n....\n#...\n"},
        {-2, 0, "....\n....\n....\n....\n"},
        {4, 0, "....\n....\n....\n....\n"},
        {0, 4, "....\n....\n....\n....\n"},
        {0, -3, "....\n....\n....\n....\n"},
    };
    for (const auto& c : cases) {
        test_surface surface(4, 4, black);
        blit_glyph(atlas, 0, 0, 2, 2, c.dx, c.dy, surface.view, white_colour, {0, 3, 0, 3}, 1.0f);
        EXPECT_EQ(surface.picture(0xFFFFFFFFu), c.picture) << c.dx << "," << c.dy;
        EXPECT_TRUE(surface.guards_intact());
    }
}

TEST(blit_glyph, a_clip_larger_than_the_surface_never_writes_outside_it)
{
    rgba_buffer atlas;
    fill_atlas(atlas, 3, 3, 0xFFFFFFFFu);
    for (auto [dx, dy, picture] : {std::tuple{1, 1, "..\n.#\n"}, std::tuple{-1, -1, "##\n##\n"},
                                   std::tuple{-2, 0, "#.\n#.\n"}}) {
        test_surface surface(2, 2, black);
        // The clip lets through rows and columns -10 to 10, so only the surface's own 2 × 2 size
        // can stop the writes. At (-2, 0) the glyph covers columns -2 to 0, and just column 0 is
        // filled.
        blit_glyph(atlas, 0, 0, 3, 3, dx, dy, surface.view, white_colour, {-10, 10, -10, 10}, 1.0f);
        EXPECT_EQ(surface.picture(0xFFFFFFFFu), picture) << dx << "," << dy;
        EXPECT_TRUE(surface.guards_intact());
    }
}

TEST(blit_glyph, rectangles_are_cut_to_the_atlas_and_bad_ones_draw_nothing)
{
    // Atlas columns: 0 red, 1 green, 2 blue; one row.
    rgba_buffer atlas;
    fill_atlas(atlas, 3, 1, 0xFF0000FFu);
    atlas.at(1, 0)[0] = 0, atlas.at(1, 0)[1] = 255;
    atlas.at(2, 0)[0] = 0, atlas.at(2, 0)[2] = 255;

    test_surface cut(4, 1, black);
    // Three columns from column 1 would reach column 3, but the atlas ends at column 2. Green and
    // blue are copied and the third target pixel keeps its black.
    blit_glyph(atlas, 1, 0, 3, 1, 0, 0, cut.view, white_colour, {0, 0, 0, 3}, 1.0f);
    EXPECT_EQ(cut.at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(cut.at(1, 0), 0xFF0000FFu);
    EXPECT_EQ(cut.at(2, 0), black);

    // The size is held against the whole atlas, not against what remains beyond sx. A width of 3
    // from column 1 was cut above, while a width of 4 from column 0 draws nothing, although three
    // of its columns exist.
    const struct {
        const char* name;
        std::int32_t sx, sy, w, h;
    } refused[] = {
        {"sx negative", -1, 0, 1, 1}, {"sy negative", 0, -1, 1, 1}, {"sx past", 3, 0, 1, 1},
        {"sy past", 0, 1, 1, 1},      {"w negative", 0, 0, -1, 1},  {"h negative", 0, 0, 1, -1},
        {"w too wide", 0, 0, 4, 1},   {"h too tall", 0, 0, 1, 2},
    };
    for (const auto& c : refused) {
        test_surface surface(4, 1, grey);
        blit_glyph(atlas, c.sx, c.sy, c.w, c.h, 0, 0, surface.view, white_colour, {0, 0, 0, 3}, 1.0f);
        // The picture is taken of the background here, so '#' marks a pixel left as it was.
        EXPECT_EQ(surface.picture(grey), "####\n") << c.name;
    }

    rgba_buffer empty;
    test_surface surface(2, 1, grey);
    blit_glyph(empty, 0, 0, 1, 1, 0, 0, surface.view, white_colour, {0, 0, 0, 1}, 1.0f);
    EXPECT_EQ(surface.picture(grey), "##\n");
}

// Size 12: 'T' is a 3 × 3 block with ascent 3, '.' a 1 × 1 dot with ascent 1 and
// x offset 1; both cut from a 4 × 3 white atlas ('.' at column 3, row 2).
class draw_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        gfont_size& twelve = add_size(font, 12, 4);
        fill_atlas(twelve.atlas_to_fill(), 4, 3, 0xFFFFFFFFu);
        add_glyph(twelve, make_glyph('T', 4, 0, 3, 3, 3));
        add_glyph(twelve, make_glyph('.', 2, 1, 1, 1, 1, 2.0f / 3.0f, 0.75f));
        add_glyph(twelve, make_glyph(-23, 2, 0, 1, 1, 1));
        // This 'T' is 2 × 2 instead of 3 × 3, so a picture tells which of the two sizes was used.
        gfont_size& twenty_four = add_size(font, 24, 6);
        fill_atlas(twenty_four.atlas_to_fill(), 2, 2, 0xFFFFFFFFu);
        add_glyph(twenty_four, make_glyph('T', 3, 0, 2, 2, 2));
    }
    gfont font;
};

TEST_F(draw_test, glyphs_sit_on_the_baseline_and_the_pen_advances)
{
    test_surface surface(10, 5, black);
    // The first 'T' fills columns 1 to 3 and moves the pen to 5. The dot's offset puts it in
    // column 6, on row 1 + 3 - 1 = 3, and the pen goes to 7. The 'x' has no glyph and moves
    // nothing, so the last 'T' starts at column 7.
    draw_text(L"T.xT", font.size_near(12), surface.view, 1, 1, white_colour, 1.0f);
    EXPECT_EQ(surface.picture(0xFFFFFFFFu),
              "..........\n"
              ".###...###\n"
              ".###...###\n"
              ".###..####\n"
              "..........\n");
}

TEST_F(draw_test, e_acute_draws_its_signed_code_glyph)
{
    test_surface surface(3, 4, black);
    // The baseline is set by the 'T' with ascent 3 even though the text has none: ascent 1 puts
    // the pixel on row 3 - 1 = 2.
    draw_text(L"\u00E9", font.size_near(12), surface.view, 0, 0, white_colour, 1.0f);
    EXPECT_EQ(surface.picture(0xFFFFFFFFu), "...\n...\n#..\n...\n");
}

TEST_F(draw_test, text_left_of_the_surface_shows_from_the_first_visible_column)
{
    test_surface surface(4, 3, black);
    // The first 'T' covers columns -2 to 0 and shows only its last one. The pen must still advance
    // to 2 for the second, which loses its own last column at the right edge.
    draw_text(L"TT", font.size_near(12), surface.view, -2, 0, white_colour, 1.0f);
    EXPECT_EQ(surface.picture(0xFFFFFFFFu), "#.##\n#.##\n#.##\n");
    EXPECT_TRUE(surface.guards_intact());
}

TEST_F(draw_test, text_right_of_or_below_the_surface_draws_nothing)
{
    for (auto [x, y] : {std::pair{5, 0}, std::pair{0, 4}, std::pair{4, 3}, std::pair{-9, 0}}) {
        test_surface surface(4, 3, black);
        draw_text(L"T", font.size_near(12), surface.view, x, y, white_colour, 1.0f);
        EXPECT_EQ(surface.picture(black), "####\n####\n####\n") << x << "," << y;
        EXPECT_TRUE(surface.guards_intact());
    }
}

// A glyph drawn left of its pen reaches into the surface from a pen past its right edge;
// what a pixel gets must not depend on how much of the board the surface holds.
TEST(draw_text, a_glyph_left_of_its_pen_is_drawn_from_a_pen_past_the_edge)
{
    gfont font;
    gfont_size& size = add_size(font, 12, 4);
    fill_atlas(size.atlas_to_fill(), 3, 2, 0xFFFFFFFFu);
    add_glyph(size, make_glyph('j', 2, -4, 2, 3, 2));
    test_surface surface(4, 3, black);
    // The glyph starts at column 6 - 4 = 2 and is three wide, so columns 2 and 3 show and column 4
    // is cut. Stopping as soon as the pen passes the width of 4 would lose it.
    draw_text(L"j", font.size_near(12), surface.view, 6, 0, white_colour, 1.0f);
    EXPECT_EQ(surface.picture(0xFFFFFFFFu), "..##\n..##\n....\n");
    EXPECT_TRUE(surface.guards_intact());
}

TEST(inked_box, holds_every_pixel_the_glyphs_reach)
{
    gfont font;
    gfont_size& size = add_size(font, 12, 10);
    fill_atlas(size.atlas_to_fill(), 4, 6, 0xFFFFFFFFu);
    add_glyph(size, make_glyph('j', 3, -2, 4, 4, 6));   // left of the pen and below the line
    add_glyph(size, make_glyph('T', 5, 0, 7, 3, 3));    // the tallest: sets the baseline at 7
    add_glyph(size, make_glyph(' ', 4, 0, 0, 0, 0));    // advances, draws nothing
    // Boxes are relative to the starting pen and the top of the line, with right and bottom
    // exclusive. For "j" the top is 7 - 4 = 3 and the bottom 3 + 6 = 9. In "Tj" the pen stands at
    // 5, so 'j' spans 3 to 7 and the box joins both glyphs. Spaces shift what follows but never
    // widen the box, and a text of spaces alone gives the same zeros as an empty one.
    const struct {
        std::wstring text;
        std::int64_t left, top, right, bottom;
    } cases[] = {
        {L"T", 0, 0, 3, 3},
        {L"j", -2, 3, 2, 9},
        {L"Tj", 0, 0, 7, 9},
        {L" j ", 2, 3, 6, 9},
        {L"", 0, 0, 0, 0},
        {L"  ", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ink_box box = inked_box(c.text, font.size_near(12));
        EXPECT_EQ(c.left, box.left) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(c.top, box.top);
        EXPECT_EQ(c.right, box.right);
        EXPECT_EQ(c.bottom, box.bottom);
    }
}

TEST_F(draw_test, the_shadow_lies_under_the_text_two_pixels_down_and_right)
{
    test_surface surface(8, 7, grey);
    // The text covers rows and columns 1 to 3 and the shadow 3 to 5. They share pixel (3, 3),
    // which must come out red, so the shadow has to be drawn first.
    draw_shadowed_text(L"T", font, 12, surface.view, 1, 1, red_colour, 1.0f, 1);
    std::string picture;
    for (std::int32_t y = 0; y < 7; ++y) {
        for (std::int32_t x = 0; x < 8; ++x) {
            const std::uint32_t word = surface.at(x, y);
            // Any blended or unexpected word becomes '?', so the comparison below also fails on a
            // slightly wrong colour.
            picture += word == 0xFFFF0000u ? 'R' : word == black ? 's' : word == grey ? '.' : '?';
        }
        picture += '\n';
    }
    EXPECT_EQ(picture,
              "........\n"
              ".RRR....\n"
              ".RRR....\n"
              ".RRRss..\n"
              "...sss..\n"
              "...sss..\n"
              "........\n");
}

TEST_F(draw_test, shadowed_text_selects_the_nearest_size_and_shadow_off_draws_no_shadow)
{
    test_surface surface(4, 4, grey);
    // Size 20 is 8 away from 12 and 4 away from 24, so the 2 × 2 'T' is drawn. A shadow would fall
    // on rows and columns 2 and 3, which the surface has room to show.
    draw_shadowed_text(L"T", font, 20, surface.view, 0, 0, red_colour, 1.0f, 0);
    EXPECT_EQ(surface.picture(0xFFFF0000u), "##..\n##..\n....\n....\n");
    EXPECT_EQ(surface.picture(black), "....\n....\n....\n....\n");
}

TEST_F(draw_test, the_shadow_fades_with_the_transparency)
{
    // The text covers rows and columns 0 to 2 and the shadow 2 to 4, so (4, 4) is shadow alone and
    // (1, 1) is text alone.
    test_surface surface(6, 6, 0xFFFFFFFFu);
    draw_shadowed_text(L"T", font, 12, surface.view, 0, 0, white_colour, 0.5f, 1);
    // White over white stays white; the shadow alone: 0 × 0.5 + 255 × 0.5 = 127.
    EXPECT_EQ(surface.at(4, 4), 0xFF7F7F7Fu);
    EXPECT_EQ(surface.at(1, 1), 0xFFFFFFFFu);
}

} // namespace
} // namespace quorvel

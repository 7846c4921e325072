/*
 * Checks blend_into and its label and factor tables on small pictures whose results can be worked
 * out by hand. A test fills a test_picture, blends its window into a canvas in place and reads the
 * canvas words back. Expected words are either constants or come from formula_opacity, whose
 * result formula_pixel mixes; comparisons are exact, so the order of roundings in those two
 * helpers matters. Scale and distance are passed as table indices, so 4 and 5 mean the factors 3.0
 * and 1.0. Canvas colours start with a zero top byte while blended pixels get 0xFF there, which
 * tells a written pixel from an untouched one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "elements/blend_mask.h"
#include "support/test_picture.h"

namespace quorvel {
namespace {

// Nothing is masked, so each argument must be below 256 or it spills into the next channel. The
// top byte stays 0: rgb(200, 100, 50) is 0x00C86432.
std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r << 16 | g << 8 | b;
}

std::uint32_t channel(std::uint32_t w, int shift)
{
    return (w >> shift) & 0xFF;
}

using testing::test_picture;

// The alpha put in the picture is neither 0 nor 255 by default, and no expected value uses it, so
// a blend that let it count would fail.
void set_pixel(test_picture& picture, int x, int y, std::uint32_t colour, std::uint8_t alpha = 0x40)
{
    picture.at(x, y) = std::uint32_t(alpha) << 24 | (colour & 0xFFFFFFu);
}

std::uint32_t picture_colour(const test_picture& picture, int x, int y)
{
    return picture.at(x, y) & 0xFFFFFFu;
}

void fill(test_picture& picture, int w, int h, std::uint32_t colour)
{
    picture.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set_pixel(picture, x, y, colour);
}

// Channels differ along both axes and alpha follows the column, so reading a wrong column or row,
// or using the picture's alpha, shows up as a wrong word.
void fill_gradient(test_picture& picture, int w, int h)
{
    picture.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set_pixel(picture, x, y, rgb((37 * x + 11 * y) % 256, (5 * x + 23 * y + 100) % 256, (x * y + 7) % 256),
                      std::uint8_t(x));
}

// The opacity at picture pixel (c, r), written out literally from the mask's formulas.
float formula_opacity(mask_kind type, int c, int r, int w, int h, float s, float d_factor)
{
    // Integer halves put the centre on a pixel: width 9 gives 4, with 4 columns on each side,
    // while width 10 gives 5, with 5 columns to the left and 4 to the right.
    const int hw = w / 2, hh = h / 2;
    const long long m = c - hw, n = r - hh;
    float d = 0.0f;
    int half = 0;
    if (type == mask_kind::radial) {
        // The root is taken in double and then narrowed to float before any scaling. Dropping that
        // rounding could move a channel across a whole number and break the exact comparisons.
        d = float(std::sqrt(double(m * m + n * n)));
        half = std::max(hw, hh);
    } else if (type == mask_kind::vertical_cylinder) {
        // This is |m| times the square root of 2, so at factor 1 the cylinder fades out about
        // 0.707 of the way from the centre line to the edge.
        d = float(std::sqrt(double(2 * m * m)));
        half = hw;
    } else if (type == mask_kind::horizontal_cylinder) {
        d = float(std::sqrt(double(2 * n * n)));
        half = hh;
    } else {
        return 1.0f;
    }
    // A distance factor above 1 shrinks the mask: with half 5 and factor 1.5, opacity reaches 0 at
    // distance 3.34 instead of 5.
    const float e = float(double(d) * double(d_factor));
    // half must be above 0, since 0 / 0 would give NaN here; the one-pixel test supplies its
    // opacities by hand instead. For a 10x10 radial mask at pixel (2, 5) with both factors 1, d is
    // 3, half is 5 and v is 0.4. Strengths above 1 push v past 1 near the centre, and the clamp
    // turns that into a fully opaque core.
    const double v = (1.0 - double(e) / double(half)) * double(s);
    return float(std::min(1.0, std::max(0.0, v)));
}

// Mixes one pixel and makes it opaque whatever alpha either word had. Even at opacity 0 the result
// is the colour beneath with alpha 0xFF, not the old word unchanged.
std::uint32_t formula_pixel(std::uint32_t under, std::uint32_t over, float a)
{
    if (a == 1.0f)
        return 0xFF000000u | over;
    // The complement is rounded to float on its own, so a and ia may add up to slightly more than
    // 1; the cap at 255 below bounds the channel. The conversion to integer truncates, so
    // 139.9999976 becomes 139.
    const float ia = float(1.0 - double(a));
    std::uint32_t result = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double v = double(channel(under, shift)) * double(ia) + double(channel(over, shift)) * double(a);
        result |= std::min<std::uint32_t>(std::uint32_t(v), 255) << shift;
    }
    return result;
}

// The surface points into words, so words must be declared first to be built first, and must not
// be resized afterwards. A copied canvas would still have its surface aimed at the words of the
// one it was copied from.
struct canvas {
    canvas(int w, int h, std::uint32_t colour) : words(std::size_t(w) * std::size_t(h), colour), surface{words.data(), w, h} {}
    std::uint32_t at(int x, int y) const { return words[std::size_t(x + y * surface.width)]; }
    std::vector<std::uint32_t> words;
    pixel_surface surface;
};

TEST(blend_mask, factor_and_label_tables)
{
    const wchar_t* blend_labels[] = {L"Extra Light", L"Very Light", L"Light", L"Normal", L"Strong", L"Very Strong",
                                     L"Extra Strong"};
    const float blend_factors[] = {0.5f, 0.75f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(blend_scale_label(i), blend_labels[i]);
        EXPECT_EQ(blend_scale_factor(i), blend_factors[i]);
    }
    const wchar_t* distance_labels[] = {L"150%", L"140%", L"130%", L"120%", L"110%", L"100%", L"90%", L"80%", L"70%"};
    const float distance_factors[] = {1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(distance_scale_label(i), distance_labels[i]);
        EXPECT_EQ(distance_scale_factor(i), distance_factors[i]);
    }
    // Both tables fall back to factor 1 outside their range, but the labels differ: an unknown
    // strength says so, while an unknown distance reads as 100%. Index 7 is outside the seven
    // strengths yet valid among the nine distances.
    for (int outside : {-1, 7, 9, 1000}) {
        EXPECT_EQ(blend_scale_label(outside), L"Unknown") << outside;
        EXPECT_EQ(blend_scale_factor(outside), 1.0f) << outside;
    }
    for (int outside : {-1, 9, -100}) {
        EXPECT_EQ(distance_scale_label(outside), L"100%") << outside;
        EXPECT_EQ(distance_scale_factor(outside), 1.0f) << outside;
    }
    const wchar_t* masks[] = {L"None", L"Radial", L"Vertical Cylinder", L"Horizontal Cylinder"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mask_type_label(mask_of_number(i)), masks[i]);
    EXPECT_EQ(mask_type_label(mask_of_number(4)), L"None");
}

// Strength 3 with half 50 gives (1 - d / 50) * 3, which is 1 or more up to d = 33.33 and 0 from d
// = 50. The loop checks the opaque core and the clear outside; the five points at d = 40, two of
// them diagonal as 24 and 32, check the band between.
TEST(blend_mask, radial_strong_at_full_distance)
{
    const std::uint32_t over = rgb(200, 100, 50), under = rgb(100, 200, 250);  // surface alpha 0
    test_picture picture;
    fill(picture, 100, 100, over);
    canvas board(100, 100, under);
    blend_into(picture.window(), 0, 0, board.surface, mask_kind::radial, 4, 5);

    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const double d = std::sqrt(double((x - 50) * (x - 50) + (y - 50) * (y - 50)));
            if (d <= 33.0) {
                ASSERT_EQ(board.at(x, y), 0xFF000000u | over) << x << "," << y;
            } else if (d >= 50.0) {
                // Opacity 0 still writes the pixel: the surface alpha was 0 and becomes 0xFF.
                ASSERT_EQ(board.at(x, y), 0xFF000000u | under) << x << "," << y;
            }
        }
    // d = 40 gives a = 0.6f, ia = 0.39999998f: 100 ia + 200 a = 160.0000024, 200 ia + 100 a = 139.9999976
    // and 250 ia + 50 a = 129.9999952, each truncated.
    for (auto [x, y] : {std::pair{90, 50}, std::pair{10, 50}, std::pair{50, 90}, std::pair{74, 82}, std::pair{26, 18}})
        EXPECT_EQ(board.at(x, y), 0xFF000000u | rgb(160, 139, 129)) << x << "," << y;
}

// The centre of a 10x10 picture is pixel (5, 5), where d is 0 and the opacity is the bare strength
// 0.5. Each expected channel ends in a half before truncation, so rounding to nearest would fail.
TEST(blend_mask, extra_light_centre_is_half_opaque)
{
    test_picture picture;
    fill(picture, 10, 10, rgb(201, 0, 255));
    canvas board(10, 10, rgb(100, 255, 0));
    blend_into(picture.window(), 0, 0, board.surface, mask_kind::radial, 0, 5);
    // 0.5 * 100 + 0.5 * 201 = 150.5, 0.5 * 255 = 127.5.
    EXPECT_EQ(board.at(5, 5), 0xFF000000u | rgb(150, 127, 127));
}

TEST(blend_mask, cylinders_fade_across_one_axis_only)
{
    const std::uint32_t over = rgb(10, 20, 30), under = rgb(250, 240, 230);
    struct { mask_kind type; int w, h; } cases[] = {{mask_kind::vertical_cylinder, 200, 3}, {mask_kind::horizontal_cylinder, 3, 200}};
    for (auto c : cases) {
        SCOPED_TRACE(mask_number(c.type));
        test_picture picture;
        fill(picture, c.w, c.h, over);
        canvas board(c.w, c.h, under);
        blend_into(picture.window(), 0, 0, board.surface, c.type, 2, 5);
        const bool vertical = c.type == mask_kind::vertical_cylinder;
        // Swaps the coordinates for the horizontal cylinder, so one set of checks serves both
        // shapes.
        auto at = [&](int along, int across) { return vertical ? board.at(along, across) : board.at(across, along); };
        for (int across = 0; across < 3; ++across) {
            EXPECT_EQ(at(100, across), 0xFF000000u | over);
            EXPECT_NE(at(99, across), 0xFF000000u | over);
            // 70 * sqrt(2) = 98.99 < 100 still shows a little; 71 * sqrt(2) = 100.4 does not.
            EXPECT_NE(at(100 + 70, across), 0xFF000000u | under);
            EXPECT_NE(at(100 - 70, across), 0xFF000000u | under);
            for (int along = 0; along < 200; ++along) {
                if (std::abs(along - 100) >= 71) {
                    ASSERT_EQ(at(along, across), 0xFF000000u | under) << along;
                }
                // Every line must equal the first, which proves there is no fade along the second
                // axis.
                ASSERT_EQ(at(along, across), at(along, 0)) << along;
            }
        }
    }
}

TEST(blend_mask, every_pixel_follows_the_formulas)
{
    // Odd and even sides are mixed because the centre falls differently in each. The last case
    // uses indices outside both tables, so both factors are 1.
    struct { mask_kind type; int w, h, scale, distance; } cases[] = {
        {mask_kind::radial, 9, 7, 4, 5},  {mask_kind::radial, 10, 6, 0, 0},  {mask_kind::radial, 31, 40, 6, 8},
        {mask_kind::radial, 2, 9, 3, 2},  {mask_kind::radial, 120, 90, 0, 8}, {mask_kind::radial, 101, 100, 4, 0},  {mask_kind::vertical_cylinder, 9, 7, 1, 3},  {mask_kind::vertical_cylinder, 16, 5, 5, 7},
        {mask_kind::horizontal_cylinder, 7, 9, 3, 1}, {mask_kind::horizontal_cylinder, 5, 16, 9, -1},
    };
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << mask_number(c.type) << " " << c.w << "x" << c.h << " scale " << c.scale
                                          << " distance " << c.distance);
        test_picture picture;
        fill_gradient(picture, c.w, c.h);
        canvas board(c.w, c.h, 0);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                board.words[std::size_t(x + y * c.w)] = rgb((3 * x + 200) % 256, (17 * y) % 256, (x + y) * 9 % 256);
        // The blend overwrites the surface it reads, so the words beneath must be copied first.
        const std::vector<std::uint32_t> before = board.words;
        blend_into(picture.window(), 0, 0, board.surface, c.type, c.scale, c.distance);
        const float s = blend_scale_factor(c.scale), d = distance_scale_factor(c.distance);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const float a = formula_opacity(c.type, x, y, c.w, c.h, s, d);
                ASSERT_EQ(board.at(x, y), formula_pixel(before[std::size_t(x + y * c.w)], picture_colour(picture, x, y), a))
                    << x << "," << y << " a " << a;
            }
    }
}

// Without a mask the strength must not apply: index 0 would otherwise halve the picture. Numbers
// outside the four masks behave the same way.
TEST(blend_mask, no_mask_draws_the_picture_opaque)
{
    test_picture picture;
    fill_gradient(picture, 6, 5);
    for (mask_kind type : {mask_kind::none, mask_of_number(4), mask_of_number(-1), mask_of_number(100)}) {
        for (auto [scale, distance] : {std::pair{0, 0}, std::pair{6, 8}, std::pair{9, -1}}) {
            canvas board(6, 5, rgb(1, 2, 3));
            blend_into(picture.window(), 0, 0, board.surface, type, scale, distance);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(board.at(x, y), 0xFF000000u | picture_colour(picture, x, y)) << mask_number(type) << " " << x << "," << y;
        }
    }
}

TEST(blend_mask, a_later_picture_blends_with_the_earlier_one)
{
    const std::uint32_t background = rgb(0, 0, 0), first = rgb(200, 200, 200), second = rgb(0, 100, 50);
    test_picture below, above;
    fill(below, 20, 20, first);
    fill(above, 10, 10, second);
    canvas board(30, 30, background);
    blend_into(below.window(), 0, 0, board.surface, mask_kind::none, 4, 5);
    blend_into(above.window(), 5, 5, board.surface, mask_kind::radial, 2, 5);
    // Picture pixel (2, 5): d = 3, a = 0.4f, ia = 0.6f (rounded up to 0.60000002), mixed with the
    // first picture: 200 ia = 120.000005, 200 ia + 100 a = 160.000005, 200 ia + 50 a = 140.000005.
    const float a = formula_opacity(mask_kind::radial, 2, 5, 10, 10, 1.0f, 1.0f);
    // Picture pixel (2, 5) placed at 5,5 lands on board pixel (7, 10), and the colour beneath it
    // must be the first picture's, not the background.
    EXPECT_EQ(board.at(7, 10), formula_pixel(first, second, a));
    EXPECT_EQ(board.at(7, 10), 0xFF000000u | rgb(120, 160, 140));
    // Outside both pictures the word keeps even its zero alpha.
    EXPECT_EQ(board.at(25, 25), background);
}

// The mask is centred on the whole picture, not on its visible part, so a clipped drawing must
// match the same pixels of a full one.
TEST(blend_mask, mask_shape_is_the_same_when_partly_outside)
{
    test_picture picture;
    fill_gradient(picture, 40, 30);
    for (mask_kind type : {mask_kind::radial, mask_kind::vertical_cylinder, mask_kind::horizontal_cylinder, mask_kind::none}) {
        canvas whole(40, 30, rgb(9, 9, 9));
        blend_into(picture.window(), 0, 0, whole.surface, type, 3, 6);
        // The third place starts at row 20 of a surface 20 rows high, so nothing is covered and
        // every word must stay as it was.
        struct { int x0, y0; } places[] = {{-10, -7}, {12, 9}, {-35, 20}, {20, -25}};
        for (auto p : places) {
            canvas part(25, 20, rgb(9, 9, 9));
            blend_into(picture.window(), p.x0, p.y0, part.surface, type, 3, 6);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 25; ++x) {
                    const int c = x - p.x0, r = y - p.y0;
                    const bool covered = c >= 0 && r >= 0 && c < 40 && r < 30;
                    ASSERT_EQ(part.at(x, y), covered ? whole.at(c, r) : rgb(9, 9, 9))
                        << mask_number(type) << " at " << p.x0 << "," << p.y0 << " pixel " << x << "," << y;
                }
        }
        // The picture only touches the right, left and top edges from outside: at -40 its 40
        // columns end just before column 0. An off-by-one in clipping would change a word.
        canvas far(10, 10, 5);
        blend_into(picture.window(), 10, 0, far.surface, type, 3, 6);
        blend_into(picture.window(), -40, 0, far.surface, type, 3, 6);
        blend_into(picture.window(), 0, -30, far.surface, type, 3, 6);
        for (std::uint32_t w : far.words)
            ASSERT_EQ(w, 5u);
    }
}

// With half 0 and distance 0 the opacity is expected to be the strength capped at 1, the same for
// every pixel: index 1 gives 0.75, while index 4 gives 3 and so 1.
TEST(blend_mask, one_pixel_across_takes_the_centre_line_opacity)
{
    struct { mask_kind type; int w, h, scale; float a; } cases[] = {
        {mask_kind::vertical_cylinder, 1, 7, 0, 0.5f},   {mask_kind::vertical_cylinder, 1, 7, 4, 1.0f},
        {mask_kind::horizontal_cylinder, 9, 1, 1, 0.75f}, {mask_kind::radial, 1, 1, 0, 0.5f},
        {mask_kind::radial, 1, 1, 3, 1.0f},
    };
    const std::uint32_t over = rgb(200, 0, 255), under = rgb(0, 200, 1);
    for (auto c : cases) {
        test_picture picture;
        fill(picture, c.w, c.h, over);
        canvas board(c.w, c.h, under);
        blend_into(picture.window(), 0, 0, board.surface, c.type, c.scale, 5);
        for (std::uint32_t w : board.words)
            ASSERT_EQ(w, formula_pixel(under, over, c.a)) << mask_number(c.type) << " " << c.w << "x" << c.h;
    }
    // Radial over a one-pixel column still fades along the other axis (half = max(0, 3)).
    test_picture column;
    fill(column, 1, 7, over);
    canvas board(1, 7, under);
    blend_into(column.window(), 0, 0, board.surface, mask_kind::radial, 2, 5);
    // Height 7 gives half 3, so row 3 is the centre with opacity 1 and row 0, at distance 3, has
    // opacity 0.
    EXPECT_EQ(board.at(0, 3), 0xFF000000u | over);
    EXPECT_EQ(board.at(0, 0), 0xFF000000u | under);
}

// The picture is never allocated, and its window must leave the surface untouched.
TEST(blend_mask, empty_picture_draws_nothing)
{
    test_picture picture;
    canvas board(4, 4, 7);
    blend_into(picture.window(), 0, 0, board.surface, mask_kind::radial, 4, 5);
    for (std::uint32_t w : board.words)
        EXPECT_EQ(w, 7u);
}

} // namespace
} // namespace quorvel

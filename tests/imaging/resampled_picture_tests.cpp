// The picture resampled as image blocks show it: pixel tables worked out from the
// formulas, the positions summed in single precision, and the parts held.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/resampled_picture.h"
#include "imaging/sample_positions.h"

namespace quorvel {
namespace {

std::uint32_t word(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// A picture whose every pixel differs in every channel, alpha included.
void fill_distinct(image& picture, int w, int h)
{
    ASSERT_TRUE(picture.create(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.mutable_words()[x + y * w] = word(3 * x + 5 * y + 1, 17 * x + 3 * y, 11 * y + x + 2, (13 * x + 29 * y) % 256);
}

std::uint32_t channel(std::uint32_t w, int shift)
{
    return (w >> shift) & 0xFF;
}

// The whole picture resampled to w x h and held.
resampled_picture resampled(const image& picture, int w, int h)
{
    resampled_picture result;
    result.assign(picture, w, h);
    EXPECT_TRUE(result.prepare({0, 0, w, h}, {0, 0, w, h}));
    return result;
}

// A 3 x 3 picture, transparent black but for a cross: its middle, left, right, top and
// bottom pixels in that order.
image cross_picture(const std::uint32_t (&cross)[5])
{
    image picture;
    EXPECT_TRUE(picture.create(3, 3));
    const int at[5] = {4, 3, 5, 1, 7};
    for (int i = 0; i < 5; ++i)
        picture.mutable_words()[at[i]] = cross[i];
    return picture;
}

std::uint32_t word_at(const resampled_picture& b, int x, int y)
{
    return *b.window().at(x, y);
}

// Five-point mean of the source picture at (x, y): integer division per colour channel, alpha 255.
std::uint32_t five_point(const image& picture, int x, int y)
{
    const int w = picture.width();
    const std::uint32_t* p = picture.words();
    const std::uint32_t around[5] = {p[x + y * w], p[x - 1 + y * w], p[x + 1 + y * w], p[x + (y - 1) * w],
                                     p[x + (y + 1) * w]};
    std::uint32_t result = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        std::uint32_t sum = 0;
        for (std::uint32_t a : around)
            sum += channel(a, shift);
        result |= (sum / 5) << shift;
    }
    return result;
}

TEST(resampled_picture, at_its_own_size_it_is_the_picture_itself)
{
    image picture;
    fill_distinct(picture, 4, 3);
    picture.mutable_words()[0] = word(0x12, 0x34, 0x56, 0x78);
    const resampled_picture same = resampled(picture, 4, 3);
    ASSERT_EQ(same.width(), 4);
    ASSERT_EQ(same.height(), 3);
    // The picture's own words, not a copy.
    EXPECT_EQ(same.window().words, picture.words());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(word_at(same, x, y), picture.words()[x + y * 4]) << x << "," << y;
}

TEST(resampled_picture, resample_takes_five_point_means_inside_and_copies_the_border)
{
    image picture;
    fill_distinct(picture, 8, 6);
    // Steps 8/5 = 1.6 and 6/4 = 1.5 sample columns 0, 1, 3, 4, 6 and rows 0, 1, 3, 4.
    const resampled_picture buffer = resampled(picture, 5, 4);
    ASSERT_EQ(buffer.width(), 5);
    ASSERT_EQ(buffer.height(), 4);
    const int columns[5] = {0, 1, 3, 4, 6};
    const int rows[4] = {0, 1, 3, 4};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const int ix = columns[c], iy = rows[r];
            const bool inside = ix != 0 && iy != 0 && ix < 7 && iy < 5;
            const std::uint32_t expected = inside ? five_point(picture, ix, iy) : picture.words()[ix + iy * 8];
            EXPECT_EQ(word_at(buffer, c, r), expected) << c << "," << r;
        }
}

TEST(resampled_picture, five_point_sums_at_the_limits)
{
    image picture;
    ASSERT_TRUE(picture.create(3, 3));
    for (int i = 0; i < 9; ++i)
        picture.mutable_words()[i] = word(9, 255, 1, 0);
    // Centre cross: red sums to 1275, green to 4 (one sample 0), blue to 0.
    picture.mutable_words()[4] = word(9, 255, 0, 0);
    // Step 3/4 = 0.75 samples columns and rows 0, 0, 1, 2: only (2, 2) lands on the centre.
    const resampled_picture buffer = resampled(picture, 4, 4);
    EXPECT_EQ(word_at(buffer, 2, 2), word(255, 255, 0, 0));
    EXPECT_EQ(word_at(buffer, 1, 2), word(9, 255, 1, 0));
    EXPECT_EQ(word_at(buffer, 3, 3), word(9, 255, 1, 0));
}

TEST(resampled_picture, small_pictures_have_no_inside_and_are_copied)
{
    struct { int iw, ih, w, h; } cases[] = {{3, 3, 1, 1}, {1, 5, 3, 9}, {2, 2, 5, 5}, {7, 2, 3, 4}, {2, 7, 4, 3}};
    for (auto c : cases) {
        image picture;
        fill_distinct(picture, c.iw, c.ih);
        const resampled_picture buffer = resampled(picture, c.w, c.h);
        ASSERT_EQ(buffer.width(), c.w);
        const float sx = float(double(c.iw) / c.w), sy = float(double(c.ih) / c.h);
        float y = 0.0f;
        for (int r = 0; r < c.h; ++r, y = y + sy) {
            float x = 0.0f;
            for (int col = 0; col < c.w; ++col, x = x + sx) {
                const int ix = int(x), iy = int(y);
                const bool inside = ix != 0 && iy != 0 && ix < c.iw - 1 && iy < c.ih - 1;
                ASSERT_FALSE(inside && (c.iw <= 2 || c.ih <= 2));
                if (!inside) {
                    EXPECT_EQ(word_at(buffer, col, r), picture.words()[ix + iy * c.iw])
                        << c.iw << "x" << c.ih << " -> " << col << "," << r;
                }
            }
        }
    }
}

TEST(resampled_picture, positions_accumulate_in_single_precision)
{
    // 3/18 added twelve times in single precision gives 1.99999976, not 2.
    image picture;
    fill_distinct(picture, 3, 1);
    const resampled_picture buffer = resampled(picture, 18, 1);
    EXPECT_EQ(word_at(buffer, 11, 0), picture.words()[1]);
    EXPECT_EQ(word_at(buffer, 12, 0), picture.words()[1]);
    EXPECT_EQ(word_at(buffer, 13, 0), picture.words()[2]);
}

TEST(resampled_picture, drift_past_the_last_column_holds_the_last_pixel)
{
    // 108 / 10801 accumulated reaches 108.00009 at the last column: one past the picture.
    image picture;
    fill_distinct(picture, 108, 3);
    const resampled_picture buffer = resampled(picture, 10801, 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(word_at(buffer, 10800, r), picture.words()[107 + r * 108]) << r;

    pixel_surface surface;
    std::vector<std::uint32_t> words(10801 * 3, 0);
    surface = {words.data(), 10801, 3};
    const resampled_picture source = resampled(picture, 108, 3);
    ASSERT_TRUE(source.draw_stretched(surface, 0, 0, 10801, 3));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(words[10800 + r * 10801], picture.words()[107 + r * 108]) << r;
}

TEST(resampled_picture, empty_source_holds_and_draws_nothing)
{
    image nothing;
    resampled_picture buffer;
    buffer.assign(nothing, 4, 4);
    EXPECT_TRUE(buffer.empty());
    EXPECT_FALSE(buffer.prepare({0, 0, 4, 4}, {0, 0, 4, 4}));
    EXPECT_TRUE(buffer.window().empty());
}

// draw_stretched's own five-point mean: all four channels, through 5.0 and single precision.
std::uint32_t scaled_mean(const resampled_picture& b, int x, int y)
{
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0, 24}) {
        const std::uint32_t sum = channel(word_at(b, x, y), shift) + channel(word_at(b, x - 1, y), shift)
                                + channel(word_at(b, x + 1, y), shift) + channel(word_at(b, x, y - 1), shift)
                                + channel(word_at(b, x, y + 1), shift);
        result |= std::min<std::uint32_t>(std::uint32_t(float(int(sum) / 5.0)), 255) << shift;
    }
    return result;
}

TEST(resampled_picture, stretched_drawing_clips_and_keeps_the_alpha)
{
    image picture;
    fill_distinct(picture, 4, 4);
    const resampled_picture buffer = resampled(picture, 4, 4);
    const std::uint32_t background = 0x01020304;
    std::vector<std::uint32_t> words(5 * 4, background);
    pixel_surface surface{words.data(), 5, 4};

    // Twice the size at (-3, 1): steps 0.5, so target column c samples column c / 2.
    ASSERT_TRUE(buffer.draw_stretched(surface, -3, 1, 8, 8));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t actual = words[std::size_t(x + y * 5)];
            if (y < 1) {
                EXPECT_EQ(actual, background) << x << "," << y;
                continue;
            }
            const int ix = (x + 3) / 2, iy = (y - 1) / 2;
            const bool inside = ix != 0 && iy != 0 && ix < 3 && iy < 3;
            EXPECT_EQ(actual, inside ? scaled_mean(buffer, ix, iy) : picture.words()[ix + iy * 4]) << x << "," << y;
        }
}

TEST(resampled_picture, stretched_drawing_refuses_what_cannot_be_drawn)
{
    image picture;
    fill_distinct(picture, 3, 3);
    const resampled_picture buffer = resampled(picture, 3, 3);
    const resampled_picture empty;
    std::vector<std::uint32_t> words(10 * 8, 0xABCDEF01);
    pixel_surface surface{words.data(), 10, 8};
    struct { int x0, y0, w, h; } refused[] = {
        {0, 0, 0, 5}, {0, 0, 5, 0}, {0, 0, -4, 5}, {10, 0, 5, 5}, {0, 8, 5, 5}, {-5, 0, 5, 5}, {0, -5, 5, 5},
    };
    for (auto r : refused)
        EXPECT_FALSE(buffer.draw_stretched(surface, r.x0, r.y0, r.w, r.h)) << r.x0 << "," << r.y0 << " " << r.w << "x" << r.h;
    EXPECT_FALSE(empty.draw_stretched(surface, 0, 0, 4, 4));
    for (std::uint32_t w : words)
        ASSERT_EQ(w, 0xABCDEF01u);
    // One column showing at each edge still counts as drawn.
    EXPECT_TRUE(buffer.draw_stretched(surface, -4, 0, 5, 5));
    EXPECT_TRUE(buffer.draw_stretched(surface, 9, 7, 5, 5));
}

TEST(resampled_picture, stretched_drawing_at_its_own_size_smooths_every_channel)
{
    const std::uint32_t cross[5] = {word(255, 255, 10, 0), word(255, 255, 11, 1), word(254, 255, 12, 2),
                                    word(0, 255, 13, 3), word(1, 255, 14, 4)};
    const resampled_picture buffer = resampled(cross_picture(cross), 3, 3);
    std::vector<std::uint32_t> words(9, 0);
    pixel_surface surface{words.data(), 3, 3};
    ASSERT_TRUE(buffer.draw_stretched(surface, 0, 0, 3, 3));
    // Alpha 765 / 5 = 153, red 1275 / 5 = 255, green 60 / 5 = 12, blue 10 / 5 = 2.
    EXPECT_EQ(words[4], word(153, 255, 12, 2));
    EXPECT_EQ(words[3], cross[1]);
    EXPECT_EQ(words[0], 0u);
}

// The preview's mean: the colours of transparent pixels stay out of their neighbours'.
TEST(resampled_picture, stretched_drawing_by_alpha_weighs_colours_by_alpha)
{
    // Opaque red in the middle and below, transparent black left, transparent white right,
    // half-transparent blue above.
    const std::uint32_t cross[5] = {word(255, 255, 0, 0), word(0, 0, 0, 0), word(0, 255, 255, 255),
                                    word(128, 0, 0, 255), word(255, 255, 0, 0)};
    const resampled_picture buffer = resampled(cross_picture(cross), 3, 3);
    std::vector<std::uint32_t> words(9, 0);
    pixel_surface surface{words.data(), 3, 3};
    ASSERT_TRUE(buffer.draw_stretched(surface, 0, 0, 3, 3, stretch_mean::by_alpha));
    // Alpha 638 / 5 = 127; red 255 * 510 / 638 = 203, blue 255 * 128 / 638 = 51.
    EXPECT_EQ(words[4], word(127, 203, 0, 51));
    EXPECT_EQ(words[3], cross[1]);

    // All five transparent: nothing to weigh, nothing seen.
    image picture;
    ASSERT_TRUE(picture.create(3, 3));
    std::fill_n(picture.mutable_words(), 9, word(0, 200, 100, 50));
    ASSERT_TRUE(resampled(picture, 3, 3).draw_stretched(surface, 0, 0, 3, 3, stretch_mean::by_alpha));
    EXPECT_EQ(words[4], 0u);
}

// Where every pixel has one alpha, weighing by it changes nothing: an opaque picture
// previews exactly as the board draws it.
TEST(resampled_picture, stretched_drawing_by_one_alpha_equals_the_plain_mean)
{
    for (const std::uint32_t alpha : {255u, 77u, 1u}) {
        image picture;
        fill_distinct(picture, 23, 17);
        for (int i = 0; i < 23 * 17; ++i)
            picture.mutable_words()[i] = (picture.words()[i] & 0xFFFFFFu) | alpha << 24;
        const resampled_picture buffer = resampled(picture, 23, 17);
        for (auto [x0, y0, w, h] : {std::array{0, 0, 23, 17}, std::array{-3, 2, 60, 45}, std::array{5, 3, 11, 9}}) {
            std::vector<std::uint32_t> plain(64 * 48, 0x11111111), weighted = plain;
            pixel_surface p{plain.data(), 64, 48}, a{weighted.data(), 64, 48};
            ASSERT_TRUE(buffer.draw_stretched(p, x0, y0, w, h));
            ASSERT_TRUE(buffer.draw_stretched(a, x0, y0, w, h, stretch_mean::by_alpha));
            EXPECT_EQ(weighted, plain) << "alpha " << alpha << " at " << x0 << "," << y0 << " " << w << "x" << h;
        }
    }
}

// The source index of target positions [first, first + count) on an axis:
// single-precision steps summed from the axis's start, held at the last pixel;
// -1 for positions off the axis.
std::vector<int> summed_indexes(std::int32_t source, std::int32_t target, std::int64_t first, int count)
{
    const float step = float(double(source) / double(target));
    std::vector<int> indexes(std::size_t(count), -1);
    float position = 0.0f;
    for (std::int64_t k = 0; k < std::min<std::int64_t>(first + count, target); ++k, position = position + step)
        if (k >= first)
            indexes[std::size_t(k - first)] = std::min(std::int32_t(position), source - 1);
    return indexes;
}

TEST(resampled_picture, stretched_drawing_samples_a_visible_part_as_the_whole_axis_would)
{
    image picture;
    fill_distinct(picture, 7, 5);
    const resampled_picture buffer = resampled(picture, 7, 5);
    constexpr int sw = 16, sh = 12;
    struct { std::int32_t w, h, x0, y0; } cases[] = {
        {10801, 9, -10790, -1},                   // drift past the last column, seen at the right end
        {1 << 26, 6, -(1 << 26) + 12, 0},         // the sum stops growing long before the end
        {8, 1 << 26, 3, -(1 << 26) + 9},
        {20, 30, -3, -17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " at " << c.x0 << ", " << c.y0);
        std::vector<std::uint32_t> words(sw * sh, 0);
        pixel_surface surface{words.data(), sw, sh};
        ASSERT_TRUE(buffer.draw_stretched(surface, c.x0, c.y0, c.w, c.h));
        const std::vector<int> columns = summed_indexes(7, c.w, -std::int64_t(c.x0), sw);
        const std::vector<int> rows = summed_indexes(5, c.h, -std::int64_t(c.y0), sh);
        for (int y = 0; y < sh; ++y) {
            for (int x = 0; x < sw; ++x) {
                const int ix = columns[std::size_t(x)], iy = rows[std::size_t(y)];
                const std::uint32_t actual = words[std::size_t(x + y * sw)];
                if (ix < 0 || iy < 0) {
                    ASSERT_EQ(actual, 0u) << x << "," << y;
                    continue;
                }
                const bool inside = ix != 0 && iy != 0 && ix < 6 && iy < 4;
                ASSERT_EQ(actual, inside ? scaled_mean(buffer, ix, iy) : picture.words()[ix + iy * 7]) << x << "," << y;
            }
        }
    }

    // As wide and high as the int range: the sum stalls below 1, so all of it is the
    // first pixel, drawn without indexes for the whole placement.
    std::vector<std::uint32_t> words(sw * sh, 0);
    pixel_surface surface{words.data(), sw, sh};
    ASSERT_TRUE(buffer.draw_stretched(surface, -2147483647 + 20, -2147483647 + 20, 2147483647, 2147483647));
    for (std::uint32_t w : words)
        ASSERT_EQ(w, picture.words()[0]);
}

// Positions summed one by one to the end of a long stretch, and the bounded sum that skips
// ahead once adding the step no longer moves it: the same positions.
TEST(sample_positions, match_the_plain_sum_and_skip_where_it_stops_moving)
{
    struct { std::int32_t source, target; } cases[] = {{3, 18}, {108, 10801}, {800, 600}, {5, 17500000}, {4000, 3},
                                                       {1, 1}, {65535, 100000}};
    for (auto c : cases) {
        std::vector<std::int32_t> plain;
        const float step = float(double(c.source) / double(c.target));
        float position = 0.0f;
        for (std::int32_t i = 0; i < c.target; ++i, position = position + step)
            plain.push_back(std::min(std::int32_t(position), c.source - 1));
        EXPECT_EQ(sample_positions(c.source, c.target, 0, c.target), plain) << c.source << " -> " << c.target;
        const std::int32_t from = c.target / 3, to = std::min(c.target, from + 50);
        EXPECT_EQ(sample_positions(c.source, c.target, from, to),
                  std::vector<std::int32_t>(plain.begin() + from, plain.begin() + to));
        const std::vector<std::int32_t> asked = {0, from, from, to - 1};
        EXPECT_EQ(sample_positions_at(c.source, c.target, asked),
                  (std::vector<std::int32_t>{plain[0], plain[std::size_t(from)], plain[std::size_t(from)],
                                             plain[std::size_t(to - 1)]}));
    }
    // To the end of the int range without holding the range: 800 / (2^31 - 1) stops moving
    // at 8.0 after about 18 million steps, long before the end.
    const std::vector<std::int32_t> last = sample_positions(800, INT32_MAX, INT32_MAX - 3, INT32_MAX);
    EXPECT_EQ(last, (std::vector<std::int32_t>{8, 8, 8}));
}

// Only the part asked for is held, and its pixels are those of the whole resampled picture.
TEST(resampled_picture, holds_only_the_part_asked_for)
{
    image picture;
    fill_distinct(picture, 40, 30);
    const resampled_picture whole = resampled(picture, 97, 61);
    resampled_picture part;
    part.assign(picture, 97, 61);
    ASSERT_TRUE(part.prepare({20, 10, 30, 12}, {15, 8, 40, 20}));
    EXPECT_EQ(part.held().x0, 15);
    EXPECT_EQ(part.held().y1, 20);
    for (int y = 8; y < 20; ++y)
        for (int x = 15; x < 40; ++x)
            ASSERT_EQ(word_at(part, x, y), word_at(whole, x, y)) << x << "," << y;
    // Held already: nothing is resampled again.
    const std::uint32_t* before = part.window().words;
    ASSERT_TRUE(part.prepare({16, 9, 39, 19}, {0, 0, 97, 61}));
    EXPECT_EQ(part.window().words, before);
    // Not held: the wanted part replaces it, the needed part always included.
    ASSERT_TRUE(part.prepare({90, 50, 97, 61}, {95, 55, 97, 61}));
    EXPECT_EQ(part.held().x0, 90);
    EXPECT_EQ(part.held().y0, 50);
}

// A stretched drawing reads the pixels it needs from what is held or, beyond it, from the
// source: the same words either way.
TEST(resampled_picture, stretched_drawing_without_the_whole_held)
{
    image picture;
    fill_distinct(picture, 23, 17);
    const resampled_picture whole = resampled(picture, 60, 45);
    for (auto [x0, y0, w, h] : {std::array{0, 0, 50, 40}, std::array{-30, -5, 90, 70}, std::array{5, 3, 31, 200}}) {
        resampled_picture part;
        part.assign(picture, 60, 45);
        ASSERT_TRUE(part.prepare({10, 10, 20, 20}, {10, 10, 20, 20}));
        std::vector<std::uint32_t> expected(64 * 48, 0x11111111), actual = expected;
        pixel_surface e{expected.data(), 64, 48}, a{actual.data(), 64, 48};
        ASSERT_TRUE(whole.draw_stretched(e, x0, y0, w, h));
        ASSERT_TRUE(part.draw_stretched(a, x0, y0, w, h));
        EXPECT_EQ(actual, expected) << x0 << "," << y0 << " " << w << "x" << h;
    }
}

} // namespace
} // namespace quorvel

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_library.h"
#include "imaging/rgba_buffer.h"

namespace quorvel {
namespace {

class rgba_buffer_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { image_library::start(); }
    static void TearDownTestSuite() { image_library::stop(); }
};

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

// The stored bytes of a buffer pixel read back as a word.
std::uint32_t word_at(const rgba_buffer& buffer, int x, int y)
{
    const std::uint8_t* p = buffer.at(x, y);
    return word(p[3], p[0], p[1], p[2]);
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

TEST(rgba_buffer, allocate_and_clear)
{
    rgba_buffer buffer;
    EXPECT_TRUE(buffer.empty());
    buffer.allocate(3, 2);
    EXPECT_FALSE(buffer.empty());
    EXPECT_EQ(buffer.width, 3);
    EXPECT_EQ(buffer.height, 2);
    EXPECT_EQ(buffer.at(2, 1) - buffer.at(0, 0), 4 * (2 + 3));
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-2, 3}}) {
        buffer.allocate(w, h);
        EXPECT_TRUE(buffer.empty());
        EXPECT_EQ(buffer.width, 0);
        EXPECT_EQ(buffer.height, 0);
    }
    buffer.allocate(1, 1);
    buffer.clear();
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.width, 0);
}

TEST_F(rgba_buffer_test, copy_and_same_size_resample_store_r_g_b_a_unchanged)
{
    image picture;
    fill_distinct(picture, 4, 3);
    picture.mutable_words()[0] = word(0x12, 0x34, 0x56, 0x78);
    rgba_buffer copy, resampled;
    copy.copy_from(picture);
    resampled.resample_from(picture, 4, 3);
    const std::uint8_t first[4] = {0x34, 0x56, 0x78, 0x12};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(copy.bytes[k], first[k]);
    for (const rgba_buffer* b : {&copy, &resampled}) {
        ASSERT_EQ(b->width, 4);
        ASSERT_EQ(b->height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(word_at(*b, x, y), picture.mutable_words()[x + y * 4]) << x << "," << y;
    }
}

TEST_F(rgba_buffer_test, resample_takes_five_point_means_inside_and_copies_the_border)
{
    image picture;
    fill_distinct(picture, 8, 6);
    rgba_buffer buffer;
    // Steps 8/5 = 1.6 and 6/4 = 1.5 sample columns 0, 1, 3, 4, 6 and rows 0, 1, 3, 4.
    buffer.resample_from(picture, 5, 4);
    ASSERT_EQ(buffer.width, 5);
    ASSERT_EQ(buffer.height, 4);
    const int columns[5] = {0, 1, 3, 4, 6};
    const int rows[4] = {0, 1, 3, 4};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const int ix = columns[c], iy = rows[r];
            const bool inside = ix != 0 && iy != 0 && ix < 7 && iy < 5;
            const std::uint32_t expected = inside ? five_point(picture, ix, iy) : picture.mutable_words()[ix + iy * 8];
            EXPECT_EQ(word_at(buffer, c, r), expected) << c << "," << r;
        }
}

TEST_F(rgba_buffer_test, five_point_sums_at_the_limits)
{
    image picture;
    ASSERT_TRUE(picture.create(3, 3));
    for (int i = 0; i < 9; ++i)
        picture.mutable_words()[i] = word(9, 255, 1, 0);
    // Centre cross: red sums to 1275, green to 4 (one sample 0), blue to 0.
    picture.mutable_words()[4] = word(9, 255, 0, 0);
    rgba_buffer buffer;
    // Step 3/4 = 0.75 samples columns and rows 0, 0, 1, 2: only (2, 2) lands on the centre.
    buffer.resample_from(picture, 4, 4);
    EXPECT_EQ(word_at(buffer, 2, 2), word(255, 255, 0, 0));
    EXPECT_EQ(word_at(buffer, 1, 2), word(9, 255, 1, 0));
    EXPECT_EQ(word_at(buffer, 3, 3), word(9, 255, 1, 0));
}

TEST_F(rgba_buffer_test, small_pictures_have_no_inside_and_are_copied)
{
    struct { int iw, ih, w, h; } cases[] = {{3, 3, 1, 1}, {1, 5, 3, 9}, {2, 2, 5, 5}, {7, 2, 3, 4}, {2, 7, 4, 3}};
    for (auto c : cases) {
        image picture;
        fill_distinct(picture, c.iw, c.ih);
        rgba_buffer buffer;
        buffer.resample_from(picture, c.w, c.h);
        ASSERT_EQ(buffer.width, c.w);
        const float sx = float(double(c.iw) / c.w), sy = float(double(c.ih) / c.h);
        float y = 0.0f;
        for (int r = 0; r < c.h; ++r, y = y + sy) {
            float x = 0.0f;
            for (int col = 0; col < c.w; ++col, x = x + sx) {
                const int ix = int(x), iy = int(y);
                const bool inside = ix != 0 && iy != 0 && ix < c.iw - 1 && iy < c.ih - 1;
                ASSERT_FALSE(inside && (c.iw <= 2 || c.ih <= 2));
                if (!inside) {
                    EXPECT_EQ(word_at(buffer, col, r), picture.mutable_words()[ix + iy * c.iw])
                        << c.iw << "x" << c.ih << " -> " << col << "," << r;
                }
            }
        }
    }
}

TEST_F(rgba_buffer_test, positions_accumulate_in_single_precision)
{
    // 3/18 added twelve times in single precision gives 1.99999976, not 2.
    image picture;
    fill_distinct(picture, 3, 1);
    rgba_buffer buffer;
    buffer.resample_from(picture, 18, 1);
    EXPECT_EQ(word_at(buffer, 11, 0), picture.mutable_words()[1]);
    EXPECT_EQ(word_at(buffer, 12, 0), picture.mutable_words()[1]);
    EXPECT_EQ(word_at(buffer, 13, 0), picture.mutable_words()[2]);
}

TEST_F(rgba_buffer_test, drift_past_the_last_column_holds_the_last_pixel)
{
    // 108 / 10801 accumulated reaches 108.00009 at the last column: one past the picture.
    image picture;
    fill_distinct(picture, 108, 3);
    rgba_buffer buffer;
    buffer.resample_from(picture, 10801, 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(word_at(buffer, 10800, r), picture.mutable_words()[107 + r * 108]) << r;

    pixel_surface surface;
    std::vector<std::uint32_t> words(10801 * 3, 0);
    surface = {words.data(), 10801, 3};
    rgba_buffer source;
    source.copy_from(picture);
    ASSERT_TRUE(source.draw_scaled(surface, 0, 0, 10801, 3));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(words[10800 + r * 10801], picture.mutable_words()[107 + r * 108]) << r;
}

TEST_F(rgba_buffer_test, empty_source_gives_an_empty_buffer)
{
    image nothing;
    rgba_buffer buffer;
    buffer.allocate(2, 2);
    buffer.resample_from(nothing, 4, 4);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.width, 0);
}

// draw_scaled's own five-point mean: all four channels, through 5.0 and single precision.
std::uint32_t scaled_mean(const rgba_buffer& b, int x, int y)
{
    std::uint32_t result = 0;
    const int shifts[4] = {16, 8, 0, 24};
    for (int k = 0; k < 4; ++k) {
        const int sum = b.at(x, y)[k] + b.at(x - 1, y)[k] + b.at(x + 1, y)[k] + b.at(x, y - 1)[k] + b.at(x, y + 1)[k];
        result |= std::min<std::uint32_t>(std::uint32_t(float(sum / 5.0)), 255) << shifts[k];
    }
    return result;
}

TEST_F(rgba_buffer_test, draw_scaled_clips_and_keeps_the_buffer_alpha)
{
    image picture;
    fill_distinct(picture, 4, 4);
    rgba_buffer buffer;
    buffer.copy_from(picture);
    const std::uint32_t background = 0x01020304;
    std::vector<std::uint32_t> words(5 * 4, background);
    pixel_surface surface{words.data(), 5, 4};

    // Twice the size at (-3, 1): steps 0.5, so target column c samples column c / 2.
    ASSERT_TRUE(buffer.draw_scaled(surface, -3, 1, 8, 8));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t actual = words[std::size_t(x + y * 5)];
            if (y < 1) {
                EXPECT_EQ(actual, background) << x << "," << y;
                continue;
            }
            const int ix = (x + 3) / 2, iy = (y - 1) / 2;
            const bool inside = ix != 0 && iy != 0 && ix < 3 && iy < 3;
            EXPECT_EQ(actual, inside ? scaled_mean(buffer, ix, iy) : picture.mutable_words()[ix + iy * 4]) << x << "," << y;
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

TEST_F(rgba_buffer_test, draw_scaled_samples_a_visible_part_as_the_whole_axis_would)
{
    image picture;
    fill_distinct(picture, 7, 5);
    rgba_buffer buffer;
    buffer.copy_from(picture);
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
        ASSERT_TRUE(buffer.draw_scaled(surface, c.x0, c.y0, c.w, c.h));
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
    ASSERT_TRUE(buffer.draw_scaled(surface, -2147483647 + 20, -2147483647 + 20, 2147483647, 2147483647));
    for (std::uint32_t w : words)
        ASSERT_EQ(w, picture.words()[0]);
}

TEST_F(rgba_buffer_test, draw_scaled_refuses_what_cannot_be_drawn)
{
    image picture;
    fill_distinct(picture, 3, 3);
    rgba_buffer buffer, empty;
    buffer.copy_from(picture);
    std::vector<std::uint32_t> words(10 * 8, 0xABCDEF01);
    pixel_surface surface{words.data(), 10, 8};
    struct { int x0, y0, w, h; } refused[] = {
        {0, 0, 0, 5}, {0, 0, 5, 0}, {0, 0, -4, 5}, {10, 0, 5, 5}, {0, 8, 5, 5}, {-5, 0, 5, 5}, {0, -5, 5, 5},
    };
    for (auto r : refused)
        EXPECT_FALSE(buffer.draw_scaled(surface, r.x0, r.y0, r.w, r.h)) << r.x0 << "," << r.y0 << " " << r.w << "x" << r.h;
    EXPECT_FALSE(empty.draw_scaled(surface, 0, 0, 4, 4));
    for (std::uint32_t w : words)
        ASSERT_EQ(w, 0xABCDEF01u);
    // One column showing at each edge still counts as drawn.
    EXPECT_TRUE(buffer.draw_scaled(surface, -4, 0, 5, 5));
    EXPECT_TRUE(buffer.draw_scaled(surface, 9, 7, 5, 5));
}

TEST_F(rgba_buffer_test, draw_scaled_at_its_own_size_smooths_every_channel)
{
    image picture;
    ASSERT_TRUE(picture.create(3, 3));
    const std::uint32_t cross[5] = {word(255, 255, 10, 0), word(255, 255, 11, 1), word(254, 255, 12, 2),
                                    word(0, 255, 13, 3), word(1, 255, 14, 4)};
    const int at[5] = {4, 3, 5, 1, 7};
    for (int i = 0; i < 5; ++i)
        picture.mutable_words()[at[i]] = cross[i];
    rgba_buffer buffer;
    buffer.copy_from(picture);
    std::vector<std::uint32_t> words(9, 0);
    pixel_surface surface{words.data(), 3, 3};
    ASSERT_TRUE(buffer.draw_scaled(surface, 0, 0, 3, 3));
    // Alpha 765 / 5 = 153, red 1275 / 5 = 255, green 60 / 5 = 12, blue 10 / 5 = 2.
    EXPECT_EQ(words[4], word(153, 255, 12, 2));
    EXPECT_EQ(words[3], cross[1]);
    EXPECT_EQ(words[0], 0u);
}

} // namespace
} // namespace quorvel

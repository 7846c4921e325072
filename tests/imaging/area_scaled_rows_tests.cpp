#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/area_scaled_rows.h"

namespace quorvel {
namespace {

std::uint32_t channel(std::uint32_t word, int shift)
{
    return (word >> shift) & 0xFF;
}

std::vector<std::uint32_t> random_words(std::int32_t width, std::int32_t height, unsigned seed)
{
    std::srand(seed);
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    for (std::uint32_t& word : words)
        word = std::uint32_t(std::rand()) << 8 ^ std::uint32_t(std::rand());
    return words;
}

// Every row, asked for from the bottom up as Targa and BMP ask, then once more from the top:
// the two passes must agree.
std::vector<std::uint32_t> all_rows(picture_rows& rows)
{
    const std::int32_t width = rows.width();
    std::vector<std::uint32_t> words(std::size_t(width) * rows.height());
    for (std::int32_t y = rows.height() - 1; y >= 0; --y) {
        const std::uint32_t* row = rows.row(y);
        std::copy(row, row + width, words.begin() + std::ptrdiff_t(y) * width);
    }
    for (std::int32_t y = 0; y < rows.height(); ++y) {
        const std::uint32_t* row = rows.row(y);
        EXPECT_TRUE(std::equal(row, row + width, words.begin() + std::ptrdiff_t(y) * width)) << "row " << y;
    }
    return words;
}

// Half size: each pixel is the mean of its 2 x 2 block, a half rounded up.
TEST(area_scaled_rows, half_size_averages_blocks_of_four)
{
    const std::int32_t width = 10, height = 6;
    std::vector<std::uint32_t> source = random_words(width, height, 3);
    area_scaled_rows rows(pixel_surface{source.data(), width, height}, 5, 3);
    const std::vector<std::uint32_t> scaled = all_rows(rows);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 5; ++x) {
            std::uint32_t expected = 0;
            for (int shift : {16, 8, 0}) {
                std::uint32_t sum = 0;
                for (std::int32_t dy = 0; dy < 2; ++dy)
                    for (std::int32_t dx = 0; dx < 2; ++dx)
                        sum += channel(source[std::size_t(2 * y + dy) * width + 2 * x + dx], shift);
                expected |= (sum + 2) / 4 << shift;
            }
            EXPECT_EQ(scaled[std::size_t(y) * 5 + x], expected) << x << "," << y;
        }
}

// Double size: each pixel becomes a 2 x 2 block of its own colour; the same size keeps every colour.
TEST(area_scaled_rows, double_size_repeats_and_same_size_keeps)
{
    const std::int32_t width = 7, height = 5;
    std::vector<std::uint32_t> source = random_words(width, height, 4);
    area_scaled_rows doubled(pixel_surface{source.data(), width, height}, 14, 10);
    const std::vector<std::uint32_t> big = all_rows(doubled);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 14; ++x)
            EXPECT_EQ(big[std::size_t(y) * 14 + x], source[std::size_t(y / 2) * width + x / 2] & 0xFFFFFFu);

    area_scaled_rows same(pixel_surface{source.data(), width, height}, width, height);
    const std::vector<std::uint32_t> kept = all_rows(same);
    for (std::size_t i = 0; i < source.size(); ++i)
        EXPECT_EQ(kept[i], source[i] & 0xFFFFFFu);
}

// Three pixels into two: the middle one is shared, a third to each side.
TEST(area_scaled_rows, partly_covered_pixels_count_by_their_share)
{
    std::vector<std::uint32_t> source{0x000000u, 0xFF0000u, 0x1E0000u};  // red 0, 255, 30
    area_scaled_rows rows(pixel_surface{source.data(), 3, 1}, 2, 1);
    const std::uint32_t* row = rows.row(0);
    EXPECT_EQ(row[0], 85u << 16);   // (2 * 0 + 255) / 3
    EXPECT_EQ(row[1], 105u << 16);  // (255 + 2 * 30) / 3

    // Two pixels into three: the middle new pixel is half of each.
    std::vector<std::uint32_t> two{0x000010u, 0x000021u};
    area_scaled_rows wider(pixel_surface{two.data(), 1, 2}, 1, 3);
    EXPECT_EQ(wider.row(0)[0], 0x10u);
    EXPECT_EQ(wider.row(1)[0], 0x19u);  // (16 + 33) / 2 = 24.5, rounded up
    EXPECT_EQ(wider.row(2)[0], 0x21u);
}

// A uniform picture stays uniform at every scale: the weights of each new pixel add up.
TEST(area_scaled_rows, a_plain_colour_stays_plain)
{
    const std::int32_t width = 13, height = 11;
    std::vector<std::uint32_t> source(std::size_t(width) * height, 0xFFA0B0C0u);
    for (const std::int32_t percent : {25, 33, 50, 67, 99, 101, 150, 333, 400}) {
        const std::int32_t w = std::int32_t(scaled_size(width, percent));
        const std::int32_t h = std::int32_t(scaled_size(height, percent));
        area_scaled_rows rows(pixel_surface{source.data(), width, height}, w, h);
        for (const std::uint32_t word : all_rows(rows))
            ASSERT_EQ(word, 0xA0B0C0u) << percent;
    }
}

TEST(area_scaled_rows, scaled_sizes_round_to_the_nearest_pixel)
{
    struct size_case {
        std::int32_t size, percent;
        std::int64_t scaled;
    };
    const size_case cases[] = {
        {1920, 50, 960}, {1080, 33, 356}, {3, 50, 2}, {1, 25, 1}, {1, 400, 4}, {4096, 400, 16384}, {5, 30, 2},
    };
    for (const size_case& c : cases)
        EXPECT_EQ(scaled_size(c.size, c.percent), c.scaled) << c.size << " at " << c.percent;
}

} // namespace
} // namespace quorvel

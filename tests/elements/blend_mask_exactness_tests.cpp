// blend_into against a reference written out literally from the mask formulas, over many
// random pictures, surfaces and placements: every mask type, every scale index, pictures
// partly or wholly off the surface, pictures one pixel across, and pictures far larger than
// the surface held only where they show; in place, and from words beneath with opacities
// kept from one case to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

#include "elements/blend_mask.h"
#include "elements/kept_opacities.h"
#include "imaging/picture_window.h"
#include "support/reference_drawing.h"

namespace quorvel {
namespace {

// A picture of width x height words, held only for the columns [x0, x1) and rows [y0, y1).
struct held_picture {
    std::int32_t width = 0, height = 0;
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<std::uint32_t> words;

    std::uint32_t at(std::int64_t c, std::int64_t r) const
    {
        return words[std::size_t(r - y0) * std::size_t(x1 - x0) + std::size_t(c - x0)];
    }
    picture_window window() const { return {words.data(), x1 - x0, width, height, x0, y0, x1, y1}; }
};

// Walks the surface exactly as the formulas say, one pixel at a time.
void reference_blend(const held_picture& picture, int x0, int y0, std::vector<std::uint32_t>& words, int sw, int sh,
                     int type, int scale, int distance)
{
    for (long long y = 0; y < sh; ++y)
        for (long long x = 0; x < sw; ++x) {
            const long long c = x - x0, r = y - y0;
            if (c < 0 || r < 0 || c >= picture.width || r >= picture.height)
                continue;
            std::uint32_t& under = words[std::size_t(y) * std::size_t(sw) + std::size_t(x)];
            under = testing::reference_over(
                under, picture.at(c, r),
                testing::reference_opacity(c, r, picture.width, picture.height, type, scale, distance));
        }
}

struct random_case {
    std::mt19937 random;
    explicit random_case(unsigned seed) : random(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Held whole.
    void fill_picture(held_picture& picture, int w, int h) { fill_part(picture, w, h, 0, 0, w, h); }

    void fill_part(held_picture& picture, std::int32_t w, std::int32_t h, std::int32_t x0, std::int32_t y0,
                   std::int32_t x1, std::int32_t y1)
    {
        picture = {w, h, x0, y0, x1, y1, {}};
        picture.words.resize(std::size_t(x1 - x0) * std::size_t(y1 - y0));
        for (std::uint32_t& word : picture.words)
            word = std::uint32_t(random());
    }

    std::vector<std::uint32_t> surface_words(int sw, int sh)
    {
        std::vector<std::uint32_t> words(std::size_t(sw) * std::size_t(sh));
        for (std::uint32_t& word : words)
            word = std::uint32_t(random());  // any alpha, not only opaque
        return words;
    }

    // A size that is often tiny, sometimes long enough for whole vector runs.
    int side()
    {
        switch (between(0, 5)) {
        case 0: return 1;
        case 1: return between(2, 4);
        case 2: return between(60, 140);
        default: return between(5, 40);
        }
    }
};

// Opacities kept from one case to the next, as a dragged picture keeps them: every case
// meets those of the case before, mostly of another shape.
kept_opacities& kept_between_cases()
{
    static kept_opacities kept;
    return kept;
}

void expect_same_as_reference(random_case& random, const held_picture& picture, int sw, int sh, int x0, int y0,
                              int type, int scale, int distance)
{
    std::vector<std::uint32_t> expected = random.surface_words(sw, sh);
    const std::vector<std::uint32_t> beneath_words = expected;
    std::vector<std::uint32_t> actual = expected;
    pixel_surface target{actual.data(), sw, sh};
    const pixel_area written = blend_into(picture.window(), x0, y0, target, mask_of_number(type), scale, distance);
    reference_blend(picture, x0, y0, expected, sw, sh, type, scale, distance);
    auto where = [&](std::size_t i) {
        std::ostringstream text;
        text << "type " << type << " scale " << scale << " distance " << distance << " picture " << picture.width
             << "x" << picture.height << " at " << x0 << "," << y0 << " on " << sw << "x" << sh << ", surface pixel "
             << i % std::size_t(sw) << "," << i / std::size_t(sw);
        return text.str();
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << where(i);

    // From the words beneath into another surface, the opacities kept: first from the case
    // before, then from this one. What is written is the rectangle returned, all of it.
    const pixel_surface beneath{const_cast<std::uint32_t*>(beneath_words.data()), sw, sh};
    for (int round = 0; round < 2; ++round) {
        std::vector<std::uint32_t> apart = random.surface_words(sw, sh);
        const std::vector<std::uint32_t> before = apart;
        pixel_surface other{apart.data(), sw, sh};
        const pixel_area from_beneath = blend_into(picture.window(), x0, y0, other, mask_of_number(type), scale,
                                                   distance, {&beneath, &kept_between_cases()});
        ASSERT_EQ(from_beneath.x0, written.x0);
        ASSERT_EQ(from_beneath.y0, written.y0);
        ASSERT_EQ(from_beneath.x1, written.x1);
        ASSERT_EQ(from_beneath.y1, written.y1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::int32_t x = std::int32_t(i % std::size_t(sw)), y = std::int32_t(i / std::size_t(sw));
            const bool inside = x >= written.x0 && x < written.x1 && y >= written.y0 && y < written.y1;
            ASSERT_EQ(apart[i], inside ? expected[i] : before[i]) << "from beneath, round " << round << ", " << where(i);
            if (!inside) {
                ASSERT_EQ(expected[i], beneath_words[i]) << "outside the rectangle written, " << where(i);
            }
        }
    }
}

TEST(blend_mask_exactness, every_mask_and_index_over_random_placements)
{
    random_case random(20240611u);
    const int types[] = {mask_number(mask_kind::none), mask_number(mask_kind::radial), mask_number(mask_kind::vertical_cylinder), mask_number(mask_kind::horizontal_cylinder), -1, 4, 77};
    for (int type : types)
        for (int scale = -1; scale <= 7; ++scale)
            for (int distance = -1; distance <= 9; ++distance)
                for (int round = 0; round < 3; ++round) {
                    held_picture picture;
                    const int w = random.side(), h = random.side();
                    random.fill_picture(picture, w, h);
                    const int sw = random.between(1, 90), sh = random.between(1, 90);
                    // From wholly left of / above the surface to wholly right of / below it.
                    const int x0 = random.between(-w - 3, sw + 3), y0 = random.between(-h - 3, sh + 3);
                    expect_same_as_reference(random, picture, sw, sh, x0, y0, type, scale, distance);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
}

TEST(blend_mask_exactness, one_pixel_wide_and_high_pictures)
{
    random_case random(7u);
    struct { int w, h; } sizes[] = {{1, 1}, {1, 2}, {2, 1}, {1, 37}, {37, 1}, {1, 150}, {150, 1}};
    for (auto size : sizes)
        for (int type : {mask_number(mask_kind::radial), mask_number(mask_kind::vertical_cylinder), mask_number(mask_kind::horizontal_cylinder)})
            for (int scale = 0; scale < 7; ++scale) {
                held_picture picture;
                random.fill_picture(picture, size.w, size.h);
                for (auto [x0, y0] : {std::pair{0, 0}, std::pair{-1, 3}, std::pair{5, -20}, std::pair{39, 39}}) {
                    expect_same_as_reference(random, picture, 40, 40, x0, y0, type, scale, random.between(0, 8));
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            }
}

// Board-sized pictures, where long runs of full, partial and no opacity all occur.
TEST(blend_mask_exactness, large_pictures_partly_outside)
{
    random_case random(99u);
    struct { int w, h; } sizes[] = {{800, 600}, {601, 801}, {257, 130}};
    for (auto size : sizes) {
        held_picture picture;
        random.fill_picture(picture, size.w, size.h);
        for (int type : {mask_number(mask_kind::radial), mask_number(mask_kind::vertical_cylinder), mask_number(mask_kind::horizontal_cylinder), mask_number(mask_kind::none)}) {
            const int scale = random.between(0, 6), distance = random.between(0, 8);
            for (auto [x0, y0] : {std::pair{-160, -120}, std::pair{330, 241}, std::pair{-3, 500}}) {
                expect_same_as_reference(random, picture, 640, 480, x0, y0, type, scale, distance);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
}

// Long, thin pictures whose squared distances pass 2^24, beyond which single precision
// no longer holds every integer.
TEST(blend_mask_exactness, distances_past_single_precision_integers)
{
    random_case random(4242u);
    struct { int w, h; } sizes[] = {{12000, 3}, {2, 12000}};
    for (auto size : sizes) {
        held_picture picture;
        random.fill_picture(picture, size.w, size.h);
        for (int scale : {0, 2, 4, 6})
            for (int distance = 0; distance < 9; ++distance) {
                expect_same_as_reference(random, picture, size.w + 2, size.h + 2, 1, 1, mask_number(mask_kind::radial), scale, distance);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
    }
}


// Placements up to the int range, held only around the part on the surface: the same
// pixels as the formulas give, in time and memory bounded by the surface.
TEST(blend_mask_exactness, enormous_pictures_held_only_where_they_show)
{
    random_case random(31337u);
    const std::int32_t sides[] = {1, 3000, 65536, 1 << 24, INT32_MAX - 1};
    for (std::int32_t w : sides)
        for (std::int32_t h : sides)
            for (int type : {mask_number(mask_kind::radial), mask_number(mask_kind::vertical_cylinder), mask_number(mask_kind::horizontal_cylinder), mask_number(mask_kind::none)}) {
                const int sw = random.between(1, 60), sh = random.between(1, 60);
                // Somewhere along the picture: its start, its centre, its end.
                auto place = [&](std::int32_t side, int surface) {
                    switch (random.between(0, 2)) {
                    case 0: return std::int64_t(random.between(-surface, surface));
                    case 1: return -std::int64_t(side / 2) + random.between(-surface, surface);
                    default: return -std::int64_t(side) + random.between(0, 2 * surface);
                    }
                };
                const std::int64_t x0 = place(w, sw), y0 = place(h, sh);
                // Held: the visible part and a few columns and rows around it.
                auto held = [&](std::int64_t origin, std::int32_t side, int surface, std::int32_t& from, std::int32_t& to) {
                    from = std::int32_t(std::clamp<std::int64_t>(-origin - random.between(0, 3), 0, side));
                    to = std::int32_t(std::clamp<std::int64_t>(surface - origin + random.between(0, 3), 0, side));
                };
                std::int32_t hx0, hx1, hy0, hy1;
                held(x0, w, sw, hx0, hx1);
                held(y0, h, sh, hy0, hy1);
                if (hx0 >= hx1 || hy0 >= hy1)
                    continue;
                held_picture picture;
                random.fill_part(picture, w, h, hx0, hy0, hx1, hy1);
                const int scale = random.between(0, 6), distance = random.between(0, 8);
                expect_same_as_reference(random, picture, sw, sh, int(x0), int(y0), type, scale, distance);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
}

} // namespace
} // namespace quorvel

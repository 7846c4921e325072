// blit_glyph against a reference written out literally from the compositing formulas, over
// random atlases, colours, transparencies, placements and clip rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "imaging/rgba_buffer.h"
#include "imaging/text_rasterizer.h"

namespace quorvel {
namespace {

// Truncated toward zero and limited to a channel (values outside 0..255 only arise from
// colours or transparencies outside 0..1).
std::uint32_t channel(double value)
{
    // Written as a negated test so that a NaN also gives 0. Both ends are settled before the cast,
    // because converting a negative double, or one too large, to an unsigned integer is undefined.
    if (!(value > 0.0))
        return 0;
    return value >= 255.0 ? 255u : std::uint32_t(value);
}

// Works pixel by pixel with no shortcuts: reject the call or trim the block, then tint, scale the
// alpha and mix. `words` holds sh rows of sw words, top row first, and is changed in place.
void reference_blit(const rgba_buffer& atlas, std::int64_t sx, std::int64_t sy, std::int64_t w, std::int64_t h,
                    std::int64_t dx, std::int64_t dy, std::vector<std::uint32_t>& words, std::int64_t sw,
                    std::int64_t sh, const text_colour& colour, const clip_rectangle& clip, float transparency)
{
    const std::int64_t aw = atlas.width, ah = atlas.height;
    // A block larger than the atlas is refused outright, not trimmed. The clip tests here are
    // loose: a block that just touches the clip's left edge from outside passes, and the test on
    // each pixel then drops it.
    if (atlas.empty() || sx < 0 || sy < 0 || sx >= aw || sy >= ah || w < 0 || h < 0 || w > aw || h > ah ||
        dx + w < clip.left || dy + h < clip.top || dx > clip.right || dy > clip.bottom)
        return;
    // Trims at the right edge of the surface and of the atlas: with w 5, dx 8 and sw 10, two
    // columns remain. The result may be zero or negative, and then the loops do not run. A
    // negative dx is left to the test on each pixel.
    const std::int64_t cw = std::min({w, sw - dx, aw - sx});
    const std::int64_t ch = std::min({h, sh - dy, ah - sy});
    for (std::int64_t r = 0; r < ch; ++r)
        for (std::int64_t c = 0; c < cw; ++c) {
            const std::int64_t x = dx + c, y = dy + r;
            // All four clip edges are inclusive, so right = sw - 1 keeps the last column.
            if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
                continue;
            if (x < 0 || y < 0 || x >= sw || y >= sh)  // the surface bounds every write
                continue;
            const std::uint8_t* p = atlas.at(std::int32_t(sx + c), std::int32_t(sy + r));
            std::uint32_t& s = words[std::size_t(y * sw + x)];
            // The alpha is cut to a whole number before transparency is applied: 201 at alpha 0.5
            // gives 100, not 100.5. Scaling by both factors at once would give other words.
            const std::uint32_t a1 = channel(double(p[3]) * colour.alpha);
            // The product is formed in double and then rounded to float. That rounding is part of
            // the expected result, so t must not stay a double.
            const float t = float(double(a1) / 255.0 * transparency);
            const float factors[3] = {colour.red, colour.green, colour.blue};
            const int shifts[3] = {16, 8, 0};
            // The top byte becomes 255 whatever was there, even where t is 0 and the colour stays
            // as it was.
            std::uint32_t out = 0xFF000000u;
            for (int k = 0; k < 3; ++k) {
                // Each colour is truncated twice, here and after mixing: 101 at factor 0.5 gives
                // 50, and mixed at t 0.5 over 31 it gives 40.5, stored as 40.
                const std::uint32_t tinted = channel(double(p[k]) * factors[k]);
                out |= channel(double(tinted) * double(t) + double((s >> shifts[k]) & 0xFF) * (1.0 - double(t)))
                       << shifts[k];
            }
            s = out;
        }
}

TEST(blit_glyph_exactness, random_glyphs_colours_and_placements)
{
    // The fixed seed repeats the same engine output on each run, so the round number in a failure
    // message leads back to the same case.
    std::mt19937 random(31337u);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto fraction = [&] {
        // Mostly inside 0..1, with the ends themselves and a few values outside.
        switch (between(0, 9)) {
        case 0: return 0.0f;
        case 1: return 1.0f;
        case 2: return std::uniform_real_distribution<float>(-0.5f, 1.5f)(random);
        default: return std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
        }
    };
    for (int round = 0; round < 3000; ++round) {
        rgba_buffer atlas;
        const int aw = between(1, 40), ah = between(1, 30);
        atlas.allocate(aw, ah);
        for (int i = 0; i < 4 * aw * ah; ++i) {
            // Glyph alphas are mostly 0 or 255, with soft edges between.
            const int kind = between(0, 3);
            atlas.bytes[std::size_t(i)] =
                std::uint8_t(i % 4 == 3 && kind < 2 ? (kind == 0 ? 0 : 255) : between(0, 255));
        }
        const int sw = between(1, 50), sh = between(1, 40);
        std::vector<std::uint32_t> expected(std::size_t(sw) * std::size_t(sh));
        for (std::uint32_t& word : expected)
            word = std::uint32_t(random());
        // Both sides start from the same noise, so a pixel written outside the block shows up as
        // well as a wrong colour inside it.
        std::vector<std::uint32_t> actual = expected;

        // The ranges run past the valid ones on purpose: negative or too large origins and sizes
        // exercise the early return, where the surface must stay unchanged.
        const int sx = between(-2, aw), sy = between(-2, ah);
        const int w = between(-1, aw + 1), h = between(-1, ah + 1);
        const int dx = between(-w - 3, sw + 3), dy = between(-h - 3, sh + 3);
        const text_colour colour{fraction(), fraction(), fraction(), fraction()};
        const float transparency = fraction();
        // Usually the whole surface, as draw_text gives it; sometimes a smaller or larger one.
        clip_rectangle clip{0, sh - 1, 0, sw - 1};
        // One round in four. The edges may lie off the surface or be reversed, such as top below
        // bottom, in which case nothing may be drawn.
        if (between(0, 3) == 0)
            clip = {between(-5, sh), between(-5, sh + 5), between(-5, sw), between(-5, sw + 5)};

        pixel_surface surface{actual.data(), sw, sh};
        blit_glyph(atlas, sx, sy, w, h, dx, dy, surface, colour, clip, transparency);
        reference_blit(atlas, sx, sy, w, h, dx, dy, expected, sw, sh, colour, clip, transparency);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(actual[i], expected[i]) << "round " << round << " pixel " << i % std::size_t(sw) << ","
                                              << i / std::size_t(sw) << " colour " << colour.red << " "
                                              << colour.green << " " << colour.blue << " " << colour.alpha
                                              << " transparency " << transparency;
    }
}

} // namespace
} // namespace quorvel

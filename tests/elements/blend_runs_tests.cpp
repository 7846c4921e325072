// The mixing runs against the blend written out in double precision: every pair of surface
// and picture channels, at opacities from the edges of every binade, halfway cases of the
// rounding of 1 - a, and those a radial mask gives, forward and backward, in place and
// from words beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "elements/blend_runs.h"
#include "elements/mask_opacity.h"

namespace quorvel {
namespace {

std::uint32_t literal_mix(std::uint32_t under, std::uint32_t word, float a)
{
    const float ia = float(1.0 - double(a));
    std::uint32_t result = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double v = double((under >> shift) & 0xFF) * double(ia) + double((word >> shift) & 0xFF) * double(a);
        result |= std::min<std::uint32_t>(std::uint32_t(v), 255) << shift;
    }
    return result;
}

float float_of(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t bits_of(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Opacities the integer mix takes, from 2^-9 up to below 1.
std::vector<float> fixed_opacities()
{
    std::vector<float> found;
    // The first and last few of every binade.
    for (std::uint32_t exponent = 118; exponent <= 126; ++exponent)
        for (std::uint32_t m : {0u, 1u, 2u, 3u, 0x7FFFFCu, 0x7FFFFDu, 0x7FFFFEu, 0x7FFFFFu, 0x400000u, 0x2AAAABu})
            found.push_back(float_of(exponent << 23 | m));
    // 1 - a exactly halfway between two singles, which rounds to the even one, and its neighbours.
    std::mt19937 random(5150u);
    for (std::uint32_t exponent = 118; exponent <= 125; ++exponent)
        for (int i = 0; i < 12; ++i) {
            const std::uint32_t m = std::uint32_t(random()) & 0x7FFFFFu;
            const std::uint32_t shift = 126 - exponent;  // low bits of the significand below 2^-24
            const std::uint32_t halfway = (m & ~((1u << (shift + 1)) - 1u)) | (shift ? 1u << (shift - 1) : 0u);
            for (std::uint32_t near : {halfway - 1, halfway, halfway + 1})
                found.push_back(float_of(exponent << 23 | (near & 0x7FFFFFu)));
        }
    // Simple fractions, where a sum lands on a whole number.
    for (float f : {0.5f, 0.25f, 0.75f, 0.125f, 0.375f, 1.0f / 3.0f, 2.0f / 3.0f, 0.1f, 0.9f, 0.99f, 1.0f / 255.0f})
        found.push_back(f);
    // Any pattern at all.
    for (int i = 0; i < 400; ++i)
        found.push_back(float_of((118u + std::uint32_t(random()) % 9u) << 23 | (std::uint32_t(random()) & 0x7FFFFFu)));
    // A radial mask's fading band, one row of it at every strength.
    const float strengths[] = {0.5f, 0.75f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f};
    std::vector<float> row(801);
    for (float s : strengths) {
        mask_opacity::radial_run(0, 801, 37, 1.1f, 800, s, row.data());
        for (std::size_t j = 0; j < row.size(); j += 3)
            found.push_back(row[j]);
    }
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](float a) { return !(a >= blend_runs::least_fixed && a < 1.0f); }),
                found.end());
    return found;
}

// Every surface channel against every picture channel, in each of the three channels.
struct channel_pairs {
    std::vector<std::uint32_t> under, picture;
    channel_pairs()
    {
        for (std::uint32_t s = 0; s < 256; ++s)
            for (std::uint32_t p = 0; p < 256; ++p) {
                under.push_back(0x5A000000u | s << 16 | (255 - s) << 8 | (s ^ 0x6Bu));
                picture.push_back(0x11000000u | p << 16 | (p ^ 0x93u) << 8 | (255 - p));
            }
    }
};

TEST(blend_runs, integer_mix_equals_double_precision_over_every_channel_pair)
{
    const channel_pairs pairs;
    const std::size_t n = pairs.under.size();
    std::vector<std::uint32_t> out(n), in_place(n);
    std::vector<float> forward(n), backward(n);
    const std::vector<float> opacities = fixed_opacities();
    ASSERT_GT(opacities.size(), 900u);
    for (float a : opacities) {
        // One opacity per run, and beside it its neighbour in the other direction.
        std::fill(forward.begin(), forward.end(), a);
        std::fill(backward.begin(), backward.end(), a);
        blend_runs::mix(pairs.picture.data(), pairs.under.data(), out.data(), forward.data(), std::int32_t(n));
        in_place = pairs.under;
        blend_runs::mix_backward(pairs.picture.data(), in_place.data(), in_place.data(), backward.data() + n - 1,
                                 std::int32_t(n));
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t expected = literal_mix(pairs.under[i], pairs.picture[i], a);
            ASSERT_EQ(out[i], expected) << "a " << a << " (bits " << std::hex << bits_of(a) << ") pixel " << std::dec << i;
            ASSERT_EQ(in_place[i], expected) << "backward, in place, a " << a;
        }
    }
}

// A run of different opacities: each pixel takes its own, forward from a[0] or backward from it.
TEST(blend_runs, every_run_takes_each_pixels_own_opacity)
{
    std::mt19937 random(77u);
    const std::int32_t n = 203;  // whole vectors and a tail
    std::vector<std::uint32_t> under(n), picture(n), out(n);
    std::vector<float> fixed(n), faint(n);
    for (std::int32_t i = 0; i < n; ++i) {
        under[std::size_t(i)] = std::uint32_t(random());
        picture[std::size_t(i)] = std::uint32_t(random());
        fixed[std::size_t(i)] = float_of((118u + std::uint32_t(random()) % 9u) << 23 | (std::uint32_t(random()) & 0x7FFFFFu));
        // Below 2^-9, down to the smallest, and 0 and 1.
        faint[std::size_t(i)] = i % 7 == 0 ? float(i % 2) : float_of(std::uint32_t(random()) % bits_of(blend_runs::least_fixed));
    }
    using run = void (*)(const std::uint32_t*, const std::uint32_t*, std::uint32_t*, const float*, std::int32_t);
    const struct {
        const char* name;
        run mix;
        const std::vector<float>& a;
        bool backward;
    } runs[] = {
        {"mix", blend_runs::mix, fixed, false},
        {"mix_backward", blend_runs::mix_backward, fixed, true},
        {"mix_faint", blend_runs::mix_faint, faint, false},
        {"mix_faint_backward", blend_runs::mix_faint_backward, faint, true},
    };
    for (const auto& r : runs) {
        const float* first = r.backward ? r.a.data() + n - 1 : r.a.data();
        r.mix(picture.data(), under.data(), out.data(), first, n);
        for (std::int32_t i = 0; i < n; ++i) {
            const float a = r.a[std::size_t(r.backward ? n - 1 - i : i)];
            ASSERT_EQ(out[std::size_t(i)], literal_mix(under[std::size_t(i)], picture[std::size_t(i)], a))
                << r.name << " pixel " << i << " a " << a;
        }
    }
    blend_runs::mix_uniform(picture.data(), under.data(), out.data(), 0.3f, n);
    for (std::int32_t i = 0; i < n; ++i)
        ASSERT_EQ(out[std::size_t(i)], literal_mix(under[std::size_t(i)], picture[std::size_t(i)], 0.3f)) << i;
    blend_runs::keep(under.data(), out.data(), n);
    for (std::int32_t i = 0; i < n; ++i)
        ASSERT_EQ(out[std::size_t(i)], 0xFF000000u | under[std::size_t(i)]) << i;
}

} // namespace
} // namespace quorvel

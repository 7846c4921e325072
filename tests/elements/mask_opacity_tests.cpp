// The radial opacity computed many at a time against the formula written out literally,
// across the ranges where the sums stop being exact in single and in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "elements/mask_opacity.h"

namespace quorvel {
namespace {

float literal_radial(std::int64_t m, std::int64_t n, float distance_factor, std::int32_t half, float strength)
{
    const float d = float(std::sqrt(double(m * m + n * n)));
    const float e = float(double(d) * double(distance_factor));
    const double v = (1.0 - double(e) / double(half)) * double(strength);
    return float(std::min(1.0, std::max(0.0, v)));
}

TEST(mask_opacity, radial_runs_match_the_formula)
{
    const float strengths[] = {0.5f, 0.75f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f};
    const float distances[] = {1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f};
    // Rows n from the centre to beyond 2^12 (sums past 2^24) and 10^8 (sums past 2^53).
    const std::int32_t rows[] = {0, 1, 299, 2895, 2896, 4096, 6000, 3000000, 100000000};
    // Columns on both sides of the centre.
    constexpr std::int32_t first = -6000, end = 6000;
    std::vector<float> a(end - first);
    for (std::int32_t n : rows)
        for (std::int32_t half : {1, 400, 6000, 1 << 30}) {
            const float s = strengths[std::size_t(n + half) % 7];
            for (float d : distances) {
                mask_opacity::radial_run(first, end, n, d, half, s, a.data());
                for (std::int32_t m = first; m < end; ++m)
                    ASSERT_EQ(a[std::size_t(m - first)], literal_radial(m, n, d, half, s))
                        << "m " << m << " n " << n << " half " << half;
            }
        }
}

TEST(mask_opacity, a_run_writes_only_its_own_columns)
{
    std::vector<float> a(64, -1.0f);
    mask_opacity::radial_run(10, 50, 3, 1.0f, 40, 2.0f, a.data() + 10);
    for (std::int32_t m = 0; m < 64; ++m) {
        const bool inside = m >= 10 && m < 50;
        EXPECT_EQ(a[std::size_t(m)] == -1.0f, !inside) << m;
    }
    mask_opacity::radial_run(20, 20, 3, 1.0f, 40, 2.0f, a.data() + 20);
    EXPECT_EQ(a[20], literal_radial(20, 3, 1.0f, 40, 2.0f));
}

TEST(mask_opacity, one_pixel_across_takes_the_centre_line_opacity)
{
    // Half size 0: the only distance is 0, and its opacity is the strength limited to 1.
    for (float s : {0.5f, 0.75f, 1.0f, 3.0f}) {
        EXPECT_EQ(mask_opacity::radial(0, 0, 1.0f, 0, s), std::min(s, 1.0f));
        EXPECT_EQ(mask_opacity::cylinder(0, 1.3f, 0, s), std::min(s, 1.0f));
        float a = 0.0f;
        mask_opacity::radial_run(0, 1, 0, 1.0f, 0, s, &a);
        EXPECT_EQ(a, std::min(s, 1.0f));
    }
}

} // namespace
} // namespace quorvel

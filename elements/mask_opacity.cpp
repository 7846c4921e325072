#include "elements/mask_opacity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "elements/vector_clones.h"

namespace quorvel::mask_opacity {

float at_distance(float d, float distance_factor, std::int32_t half, float strength)
{
    const float e = static_cast<float>(static_cast<double>(d) * static_cast<double>(distance_factor));
    const double ratio = half > 0 ? static_cast<double>(e) / static_cast<double>(half) : 0.0;
    const double v = (1.0 - ratio) * static_cast<double>(strength);
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

float radial(std::int32_t m, std::int32_t n, float distance_factor, std::int32_t half, float strength)
{
    const std::int64_t sum = std::int64_t(m) * m + std::int64_t(n) * n;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(sum)));
    return at_distance(d, distance_factor, half, strength);
}

float cylinder(std::int32_t m, float distance_factor, std::int32_t half, float strength)
{
    const float d = static_cast<float>(std::sqrt(static_cast<double>(2 * std::int64_t(m) * m)));
    return at_distance(d, distance_factor, half, strength);
}

float inverse(float a)
{
    return static_cast<float>(1.0 - static_cast<double>(a));
}

namespace {

// Below 2^24 an integer sum is exact in single precision, and its single-precision square
// root equals the double one rounded to single precision (double rounding is harmless for
// square roots when 53 >= 2 * 24 + 2; every such sum has also been checked). The product
// of two floats is exact in double, so e = d * D may be formed in single precision too.
constexpr std::int64_t exact_in_float = std::int64_t(1) << 24;
// Below 2^53 an integer sum is exact in double precision.
constexpr std::int64_t exact_in_double = std::int64_t(1) << 53;

// v limited to 0..1 (a compare and select in vector code); v is never NaN here.
MW_INLINE float limited(double v)
{
    return static_cast<float>(std::min(std::max(v, 0.0), 1.0));
}

MW_VECTOR_CLONES
void radial_run_single(std::int32_t first, std::int32_t end, std::int32_t n2, float distance_factor, double half,
                       double strength, float* __restrict a)
{
    for (std::int32_t m = first; m < end; ++m) {
        const float d = __builtin_sqrtf(static_cast<float>(m * m + n2));
        const float e = d * distance_factor;
        a[m - first] = limited((1.0 - static_cast<double>(e) / half) * strength);
    }
}

MW_VECTOR_CLONES
void radial_run_double(std::int32_t first, std::int32_t end, double n2, double distance_factor, double half,
                       double strength, float* __restrict a)
{
    for (std::int32_t m = first; m < end; ++m) {
        const double sum = static_cast<double>(m) * static_cast<double>(m) + n2;
        const float d = static_cast<float>(__builtin_sqrt(sum));
        const float e = static_cast<float>(static_cast<double>(d) * distance_factor);
        a[m - first] = limited((1.0 - static_cast<double>(e) / half) * strength);
    }
}

} // namespace

void radial_run(std::int32_t first, std::int32_t end, std::int32_t n, float distance_factor, std::int32_t half,
                float strength, float* a)
{
    if (first >= end)
        return;
    // The largest sum of the run: m^2 is largest at one of its ends.
    const std::int64_t m_most = std::max(std::abs(std::int64_t(first)), std::abs(std::int64_t(end) - 1));
    const std::int64_t largest = m_most * m_most + std::int64_t(n) * n;
    if (half > 0 && largest < exact_in_float) {
        radial_run_single(first, end, n * n, distance_factor, half, strength, a);
    } else if (half > 0 && largest < exact_in_double) {
        radial_run_double(first, end, static_cast<double>(std::int64_t(n) * n), distance_factor, half, strength, a);
    } else {
        for (std::int32_t m = first; m < end; ++m)
            a[m - first] = radial(m, n, distance_factor, half, strength);
    }
}

} // namespace quorvel::mask_opacity

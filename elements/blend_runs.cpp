#include "elements/blend_runs.h"

#include <algorithm>
#include <cstring>

#include "elements/vector_clones.h"

namespace quorvel::blend_runs {
namespace {

constexpr std::uint32_t alpha_mask = 0xFF000000u;

MW_INLINE std::uint32_t channel(std::uint32_t word, int shift)
{
    return word >> shift & 0xFF;
}

MW_INLINE std::uint32_t mix_channel(std::uint32_t surface, std::uint32_t picture, double a, double ia)
{
    const double value = static_cast<double>(surface) * ia + static_cast<double>(picture) * a;
    // Through int32, which vector units convert directly; the value lies in 0 .. 255.0001.
    return std::min<std::uint32_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)), 255);
}

struct mix_double {
    MW_INLINE std::uint32_t operator()(std::uint32_t under, std::uint32_t word, float opacity) const
    {
        const double a = static_cast<double>(opacity);
        const double ia = static_cast<double>(static_cast<float>(1.0 - a));
        return alpha_mask | mix_channel(channel(under, 16), channel(word, 16), a, ia) << 16
                          | mix_channel(channel(under, 8), channel(word, 8), a, ia) << 8
                          | mix_channel(channel(under, 0), channel(word, 0), a, ia);
    }
};

// a * 2^32 for a in [2^-9, 1), from the float's bits: every such float is a whole multiple
// of 2^-32, so this is exact.
//
// Why integers give the double-precision result there. With ia = 1 - a rounded to single
// precision, ia is a multiple of 2^-24 (in [1/2, 1] by its rounding, below 1/2 because
// 1 - a is then exact), so S * ia is a multiple of 2^-24 and, for a whole k,
// S * ia + P * a >= k exactly when S * ia + floor24(P * a) >= k, floor24 rounding down to a
// multiple of 2^-24. Hence floor(S * ia + P * a) = (S * ia24 + floor(P * a32 / 2^8)) >> 24
// with ia24 = ia * 2^24; the sum stays below 2^24 * 256 as ia + a <= 1 + 2^-25. In double
// precision both products are exact (at most 32 significant bits) and the sum, a multiple
// of 2^-32 below 256, lies either on a whole number or at least 2^-32 from one, further
// than the sum's rounding (at most 2^-46) can move it: its truncation is the same floor.
MW_INLINE std::uint32_t fixed_opacity(float a)
{
    std::uint32_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const std::uint32_t significand = (bits & 0x7FFFFFu) | 0x800000u;
    return significand << ((bits >> 23) - 118u);  // exponents 118 (2^-9) .. 126 (2^-1)
}

struct mix_fixed {
    MW_INLINE std::uint32_t operator()(std::uint32_t under, std::uint32_t word, float opacity) const
    {
        const std::uint32_t a32 = fixed_opacity(opacity);
        // (1 - a) * 2^32, then rounded to a multiple of 2^8 half to even, as single precision rounds.
        const std::uint32_t t = 0u - a32;
        const std::uint32_t ia24 = (t + 127u + (t >> 8 & 1u)) >> 8;
        const std::uint32_t high = a32 >> 8, low = a32 & 0xFFu;
        auto mixed = [&](int shift) {
            const std::uint32_t s = channel(under, shift), p = channel(word, shift);
            return (s * ia24 + p * high + (p * low >> 8)) >> 24;
        };
        return alpha_mask | mixed(16) << 16 | mixed(8) << 8 | mixed(0);
    }
};

// The loops, written plainly for the vectorizer: with `under` apart from `out`, or `out`
// read and written in place (the pointers are then never both used, as restrict asks).
template <bool apart, int step, typename pixel_of>
MW_INLINE void mix_loop(const std::uint32_t* __restrict picture, const std::uint32_t* __restrict under,
                        std::uint32_t* __restrict out, const float* __restrict a, std::int32_t count,
                        const pixel_of& pixel)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = pixel(apart ? under[i] : out[i], picture[i], a[step * i]);
}

template <int step, typename pixel_of>
MW_INLINE void mix_run(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
                       std::int32_t count, const pixel_of& pixel)
{
    if (under == out)
        mix_loop<false, step>(picture, nullptr, out, a, count, pixel);
    else
        mix_loop<true, step>(picture, under, out, a, count, pixel);
}

} // namespace

MW_VECTOR_CLONES
void copy(const std::uint32_t* picture, std::uint32_t* __restrict out, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = alpha_mask | picture[i];
}

MW_VECTOR_CLONES
void keep(const std::uint32_t* under, std::uint32_t* out, std::int32_t count)
{
    if (under == out) {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] |= alpha_mask;
    } else {
        const std::uint32_t* __restrict from = under;
        std::uint32_t* __restrict to = out;
        for (std::int32_t i = 0; i < count; ++i)
            to[i] = alpha_mask | from[i];
    }
}

MW_VECTOR_CLONES
void mix(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
         std::int32_t count)
{
    mix_run<1>(picture, under, out, a, count, mix_fixed{});
}

MW_VECTOR_CLONES
void mix_backward(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
                  std::int32_t count)
{
    mix_run<-1>(picture, under, out, a, count, mix_fixed{});
}

MW_VECTOR_CLONES
void mix_faint(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
               std::int32_t count)
{
    mix_run<1>(picture, under, out, a, count, mix_double{});
}

MW_VECTOR_CLONES
void mix_faint_backward(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out,
                        const float* a, std::int32_t count)
{
    mix_run<-1>(picture, under, out, a, count, mix_double{});
}

MW_VECTOR_CLONES
void mix_uniform(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, float a,
                 std::int32_t count)
{
    const float* same = &a;
    mix_run<0>(picture, under, out, same, count, mix_double{});
}

} // namespace quorvel::blend_runs

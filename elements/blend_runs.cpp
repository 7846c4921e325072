#include "elements/blend_runs.h"

#include <algorithm>

#include "elements/vector_clones.h"

namespace quorvel::blend_runs {
namespace {

constexpr std::uint32_t alpha_mask = 0xFF000000u;

MW_INLINE std::uint32_t opaque_word(std::uint32_t word)
{
    return alpha_mask | word;
}

MW_INLINE std::uint32_t mix_channel(std::uint32_t surface, std::uint32_t picture, double a, double ia)
{
    const double value = static_cast<double>(surface) * ia + static_cast<double>(picture) * a;
    // Through int32, which vector units convert directly; the value lies in 0 .. 255.0001.
    return std::min<std::uint32_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)), 255);
}

MW_INLINE std::uint32_t mix_pixel(std::uint32_t under, std::uint32_t word, double a, double ia)
{
    return alpha_mask | mix_channel(under >> 16 & 0xFF, word >> 16 & 0xFF, a, ia) << 16
                      | mix_channel(under >> 8 & 0xFF, word >> 8 & 0xFF, a, ia) << 8
                      | mix_channel(under & 0xFF, word & 0xFF, a, ia);
}

} // namespace

MW_VECTOR_CLONES
void copy(const std::uint32_t* picture, std::uint32_t* __restrict out, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = opaque_word(picture[i]);
}

MW_VECTOR_CLONES
void keep(std::uint32_t* out, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] |= alpha_mask;
}

// Plain loops that the compiler turns into vector code for each clone.
MW_VECTOR_CLONES
void mix(const std::uint32_t* picture, std::uint32_t* __restrict out, const double* a, const double* ia,
         std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = mix_pixel(out[i], picture[i], a[i], ia[i]);
}

MW_VECTOR_CLONES
void mix_uniform(const std::uint32_t* picture, std::uint32_t* __restrict out, double a, double ia, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = mix_pixel(out[i], picture[i], a, ia);
}

} // namespace quorvel::blend_runs

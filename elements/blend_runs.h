#pragma once
#include <cstdint>

namespace quorvel::blend_runs {

// The per-pixel work of the masks, one run of neighbouring pixels at a time. `picture`
// points at the picture's 0xAARRGGBB words, `out` at the surface words written and `under`
// at the words beneath them: `out` itself, or a run of the same length elsewhere. Every
// written word is opaque, and each mixed channel is Sc * ia + Pc * a formed in double
// precision, truncated toward zero and limited to 255, where ia is 1 - a rounded to single
// precision. The opacities of a run come one per pixel, from a[0] on; in a backward run the
// pixel i takes a[-i] (the left half of a mask, whose opacities are kept by distance).

// a == 1: the picture's colour replaces the surface's.
void copy(const std::uint32_t* picture, std::uint32_t* out, std::int32_t count);
// a == 0: the surface keeps its colour and becomes opaque.
void keep(const std::uint32_t* under, std::uint32_t* out, std::int32_t count);

// Opacities from 2^-9 up to below 1, worked out in 32-bit integers: over that range the
// result is the same as in double precision (see fixed_opacity in blend_runs.cpp).
constexpr float least_fixed = 1.0f / 512.0f;
void mix(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
         std::int32_t count);
void mix_backward(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
                  std::int32_t count);
// Any opacity, in double precision.
void mix_faint(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, const float* a,
               std::int32_t count);
void mix_faint_backward(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out,
                        const float* a, std::int32_t count);
// The same opacity for the whole run.
void mix_uniform(const std::uint32_t* picture, const std::uint32_t* under, std::uint32_t* out, float a,
                 std::int32_t count);

} // namespace quorvel::blend_runs

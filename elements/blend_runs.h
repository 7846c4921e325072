#pragma once
#include <cstdint>

namespace quorvel::blend_runs {

// The per-pixel work of the masks, one run of neighbouring pixels at a time. `picture`
// points at the picture's 0xAARRGGBB words, `out` at the surface words beneath them. Every written word
// is opaque, and each mixed channel is Sc * ia + Pc * a formed in double precision,
// truncated toward zero and limited to 255.

// a == 1: the picture's colour replaces the surface's.
void copy(const std::uint32_t* picture, std::uint32_t* out, std::int32_t count);
// a == 0: the surface keeps its colour and becomes opaque.
void keep(std::uint32_t* out, std::int32_t count);
// One opacity per pixel: a[i] and ia[i] (1 - a rounded to single precision), as doubles.
void mix(const std::uint32_t* picture, std::uint32_t* out, const double* a, const double* ia, std::int32_t count);
// The same opacity for the whole run.
void mix_uniform(const std::uint32_t* picture, std::uint32_t* out, double a, double ia, std::int32_t count);

} // namespace quorvel::blend_runs

#pragma once
#include <cstdint>
#include <vector>

#include "imaging/image.h"

// How image blocks were drawn before their caches were bounded by the surface: the whole
// placement resampled into R, G, B, A bytes, masked by the formulas written out literally,
// or stretched from a stale cache. The drawing tests hold the new path to these pixels.
namespace quorvel::testing {

struct byte_cache {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> bytes;  // R, G, B, A
    const std::uint8_t* at(std::int32_t x, std::int32_t y) const
    {
        return bytes.data() + 4 * (std::size_t(x) + std::size_t(width) * std::size_t(y));
    }
};

// The picture resampled to w x h with five-point smoothing; a copy at its own size.
byte_cache reference_resample(const image& source, std::int32_t w, std::int32_t h);
// The cache stretched to w x h at (x0, y0), smoothed again, unmasked.
void reference_stretch(const byte_cache& cache, std::vector<std::uint32_t>& surface, std::int32_t sw, std::int32_t sh,
                       std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h);
// The opacity the mask formulas give pixel (c, r) of a w x h picture, written out literally
// from the tables as the user sees them.
float reference_opacity(std::int64_t c, std::int64_t r, std::int64_t w, std::int64_t h, int type, int scale,
                        int distance);
// Red, green and blue of `rgb` laid over `under` at opacity `a`; opaque either way.
std::uint32_t reference_over(std::uint32_t under, std::uint32_t rgb, float a);
// The cache blended at (x0, y0) as the mask formulas say, pixel by pixel.
void reference_blend(const byte_cache& cache, std::vector<std::uint32_t>& surface, std::int32_t sw, std::int32_t sh,
                     std::int32_t x0, std::int32_t y0, int type, int scale, int distance);

} // namespace quorvel::testing

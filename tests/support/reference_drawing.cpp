/*
 * Works out expected pixels in memory, one target pixel at a time. A source image goes through
 * reference_resample into a byte_cache, which then goes either to reference_stretch, to be sampled
 * again at another size, or to reference_blend, which weighs each pixel with reference_opacity and
 * mixes it in through reference_over. Both resizing paths take their positions from sample_indexes
 * and so share its rounding. The surface is the caller's: it must hold sw * sh words, row after
 * row, and pixels outside it are skipped. The float and double steps and the truncations are part
 * of the result.
 */
#include "support/reference_drawing.h"

#include <algorithm>
#include <cmath>

namespace quorvel::testing {

namespace {

// Source column (or row) of every target column (or row), summed in single precision.
std::vector<std::int32_t> sample_indexes(std::int32_t source_size, std::int32_t target_size)
{
    // The quotient is taken in double and then narrowed, and the positions below are running sums
    // of it. Computing i * step instead would round differently and could pick another source
    // column. For 3 columns stretched to 6 the step is 0.5 and the indexes are 0, 0, 1, 1, 2, 2.
    const float step = static_cast<float>(static_cast<double>(source_size) / static_cast<double>(target_size));
    std::vector<std::int32_t> indexes(static_cast<std::size_t>(target_size));
    float position = 0.0f;
    for (std::int32_t i = 0; i < target_size; ++i) {
        // Rounding errors add up along the row, so the last positions may reach source_size; the
        // clamp keeps the index on the last column.
        indexes[std::size_t(i)] = std::min(static_cast<std::int32_t>(position), source_size - 1);
        position = position + step;
    }
    return indexes;
}

std::uint32_t channel(std::uint32_t word, int shift)
{
    return (word >> shift) & 0xFFu;
}

} // namespace

byte_cache reference_resample(const image& source, std::int32_t w, std::int32_t h)
{
    byte_cache cache{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    const std::int32_t iw = source.width(), ih = source.height();
    std::uint8_t* out = cache.bytes.data();
    // At its own size the picture is copied without smoothing and keeps its alpha, so this case
    // cannot be folded into the loop below.
    if (w == iw && h == ih) {
        for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i, out += 4) {
            const std::uint32_t word = source.words()[i];
            out[0] = std::uint8_t(word >> 16);
            out[1] = std::uint8_t(word >> 8);
            out[2] = std::uint8_t(word);
            out[3] = std::uint8_t(word >> 24);
        }
        return cache;
    }
    const std::vector<std::int32_t> columns = sample_indexes(iw, w);
    const std::vector<std::int32_t> rows = sample_indexes(ih, h);
    for (std::int32_t r = 0; r < h; ++r) {
        const std::int32_t iy = rows[std::size_t(r)];
        // Smoothing needs a row above and a row below. In a picture one or two rows high no row
        // qualifies, and its pixels are copied as they are.
        const bool inner_row = iy != 0 && iy < ih - 1;
        const std::uint32_t* line = source.row(iy);
        for (std::int32_t c = 0; c < w; ++c, out += 4) {
            const std::int32_t ix = columns[std::size_t(c)];
            const std::uint32_t centre = line[ix];
            if (inner_row && ix != 0 && ix < iw - 1) {
                // The neighbours above and below are reached by stepping one width back or
                // forward, which relies on the rows lying in memory without gaps.
                const std::uint32_t around[4] = {line[ix - 1], line[ix + 1], line[ix - iw], line[ix + iw]};
                for (int k = 0; k < 3; ++k) {
                    const int shift = 16 - 8 * k;
                    std::uint32_t sum = channel(centre, shift);
                    for (std::uint32_t a : around)
                        sum += channel(a, shift);
                    // Integer division drops the remainder: a centre of 255 among four zeros gives
                    // 51, and a sum of 9 gives 1.
                    out[k] = std::uint8_t(sum / 5);
                }
                // Smoothed pixels become opaque whatever the source alpha was, while the border
                // pixels in the other branch keep theirs.
                out[3] = 255;
            } else {
                out[0] = std::uint8_t(centre >> 16);
                out[1] = std::uint8_t(centre >> 8);
                out[2] = std::uint8_t(centre);
                out[3] = std::uint8_t(centre >> 24);
            }
        }
    }
    return cache;
}

void reference_stretch(const byte_cache& cache, std::vector<std::uint32_t>& surface, std::int32_t sw, std::int32_t sh,
                       std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h)
{
    if (cache.bytes.empty() || w <= 0 || h <= 0)
        return;
    const std::vector<std::int32_t> columns = sample_indexes(cache.width, w);
    const std::vector<std::int32_t> rows = sample_indexes(cache.height, h);
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t c = 0; c < w; ++c) {
            // The sums are made in 64 bits, so a placement near the limits of int32 cannot
            // overflow before the clipping test.
            const std::int64_t x = std::int64_t(x0) + c, y = std::int64_t(y0) + r;
            // Clipping skips single pixels and leaves the indexes alone, so a partly visible
            // picture shows the same samples as a whole one.
            if (x < 0 || y < 0 || x >= sw || y >= sh)
                continue;
            const std::int32_t ix = columns[std::size_t(c)], iy = rows[std::size_t(r)];
            const std::uint8_t* p = cache.at(ix, iy);
            std::uint32_t value[4];
            if (iy != 0 && iy < cache.height - 1 && ix != 0 && ix < cache.width - 1) {
                for (int k = 0; k < 4; ++k) {
                    // Alpha is averaged here along with the colours, unlike in reference_resample,
                    // so k runs to 4.
                    const int sum = p[k] + cache.at(ix - 1, iy)[k] + cache.at(ix + 1, iy)[k]
                                  + cache.at(ix, iy - 1)[k] + cache.at(ix, iy + 1)[k];
                    value[k] = std::min<std::uint32_t>(static_cast<std::uint32_t>(static_cast<float>(sum / 5.0)), 255);
                }
            } else {
                for (int k = 0; k < 4; ++k)
                    value[k] = p[k];
            }
            // The cache holds R, G, B, A bytes and the surface 0xAARRGGBB words, hence the
            // reordering.
            surface[std::size_t(y) * std::size_t(sw) + std::size_t(x)] =
                value[3] << 24 | value[0] << 16 | value[1] << 8 | value[2];
        }
}

float reference_opacity(std::int64_t c, std::int64_t r, std::int64_t w, std::int64_t h, int type, int scale,
                        int distance)
{
    if (type < 1 || type > 3)
        return 1.0f;
    const float strengths[] = {0.5f, 0.75f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f};
    const float distances[] = {1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f};
    const float s = scale >= 0 && scale < 7 ? strengths[scale] : 1.0f;
    const float dist = distance >= 0 && distance < 9 ? distances[distance] : 1.0f;
    // Halves are whole numbers, so an even size is lopsided: for w = 4, m runs from -2 to 1, for w
    // = 5 from -2 to 2.
    const std::int64_t hw = w / 2, hh = h / 2, m = c - hw, n = r - hh;
    float d = 0.0f;
    std::int64_t half = 0;
    if (type == 1) {
        d = float(std::sqrt(double(m * m + n * n)));
        half = std::max(hw, hh);
    } else if (type == 2) {
        // The root of 2 * m * m is about 1.414 * |m|, so with both factors at 1.0 the opacity
        // reaches 0 at about 71% of the way from the centre column to the edge.
        d = float(std::sqrt(double(2 * m * m)));
        half = hw;
    } else {
        d = float(std::sqrt(double(2 * n * n)));
        half = hh;
    }
    const float e = float(double(d) * double(dist));
    // One pixel across: the only distance is 0, which takes the centre line's opacity.
    const double ratio = half == 0 ? 0.0 : double(e) / double(half);
    // Take type 2, w = 8, c = 2, scale 2 and distance 5: m is -2, d is 2.828, the ratio to half =
    // 4 is 0.707 and the opacity 0.293. Scale 3 doubles that to 0.586.
    const double v = (1.0 - ratio) * double(s);
    return float(v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v));
}

std::uint32_t reference_over(std::uint32_t under, std::uint32_t rgb, float a)
{
    if (a == 1.0f)
        return 0xFF000000u | (rgb & 0xFFFFFFu);
    const float ia = float(1.0 - double(a));
    std::uint32_t result = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        // The mix is truncated, not rounded, when it becomes a level below. An under of 100 and a
        // colour of 200 at a = 0.25 give 75 + 50 = 125.
        const double v = double(channel(under, shift)) * double(ia) + double(channel(rgb, shift)) * double(a);
        result |= std::min<std::uint32_t>(std::uint32_t(v), 255) << shift;
    }
    return result;
}

void reference_blend(const byte_cache& cache, std::vector<std::uint32_t>& surface, std::int32_t sw, std::int32_t sh,
                     std::int32_t x0, std::int32_t y0, int type, int scale, int distance)
{
    for (std::int64_t r = 0; r < cache.height; ++r)
        for (std::int64_t c = 0; c < cache.width; ++c) {
            const std::int64_t x = x0 + c, y = y0 + r;
            if (x < 0 || y < 0 || x >= sw || y >= sh)
                continue;
            const std::uint8_t* p = cache.at(std::int32_t(c), std::int32_t(r));
            std::uint32_t& under = surface[std::size_t(y) * std::size_t(sw) + std::size_t(x)];
            // The cache's alpha byte is left out: only the mask's opacity decides how much of the
            // surface shows through.
            const std::uint32_t rgb = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
            under = reference_over(under, rgb, reference_opacity(c, r, cache.width, cache.height, type, scale, distance));
        }
}

} // namespace quorvel::testing

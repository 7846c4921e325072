#include "imaging/rgba_buffer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "imaging/image.h"

namespace quorvel {

namespace {

// Source column (or row) of the target columns (or rows) [first, end) of an axis
// target_size long. The position is accumulated in single precision from the axis's
// start, drift included; a position that drifts past the last source pixel is held
// there rather than read outside the picture. Only the asked part is kept, so a
// placement far larger than the view costs no memory beyond the view.
std::vector<std::int32_t> sample_indexes(std::int32_t source_size, std::int32_t target_size, std::int32_t first,
                                         std::int32_t end)
{
    const float step = static_cast<float>(static_cast<double>(source_size) / static_cast<double>(target_size));
    const std::int32_t last = source_size - 1;
    auto index_at = [last](float position) {
        // Past the int range only the last pixel can be meant (and the conversion would be undefined).
        return position >= 2147483648.0f ? last : std::min(static_cast<std::int32_t>(position), last);
    };
    float position = 0.0f;
    // Walk to the first asked position. Once the sum stops moving (the step is below
    // its precision) or is held at the last pixel, every later index is the same.
    for (std::int32_t i = 0; i < first; ++i) {
        const float next = position + step;
        if (next == position || index_at(position) == last)
            break;
        position = next;
    }
    std::vector<std::int32_t> indexes(static_cast<std::size_t>(end - first));
    for (std::int32_t& index : indexes) {
        index = index_at(position);
        position = position + step;
    }
    return indexes;
}

std::uint32_t channel(std::uint32_t word, int shift)
{
    return (word >> shift) & 0xFFu;
}

} // namespace

void rgba_buffer::clear()
{
    bytes.reset();
    width = 0;
    height = 0;
}

void rgba_buffer::allocate(std::int32_t w, std::int32_t h)
{
    clear();
    if (w <= 0 || h <= 0)
        return;
    // Out of memory leaves the buffer empty; every user treats an empty buffer as nothing to draw.
    bytes.reset(new (std::nothrow) std::uint8_t[std::size_t(w) * std::size_t(h) * 4]);
    if (!bytes)
        return;
    width = w;
    height = h;
}

void rgba_buffer::copy_from(const image& source)
{
    allocate(source.width(), source.height());
    if (empty() || source.empty())
        return clear();
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::uint8_t* out = bytes.get();
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        const std::uint32_t word = source.words()[i];
        out[0] = std::uint8_t(word >> 16);
        out[1] = std::uint8_t(word >> 8);
        out[2] = std::uint8_t(word);
        out[3] = std::uint8_t(word >> 24);
    }
}

void rgba_buffer::resample_from(const image& source, std::int32_t w, std::int32_t h)
{
    if (w == source.width() && h == source.height())
        return copy_from(source);
    allocate(w, h);
    if (empty() || source.empty())
        return clear();

    const std::int32_t iw = source.width();
    const std::int32_t ih = source.height();
    const std::vector<std::int32_t> columns = sample_indexes(iw, w, 0, w);
    const std::vector<std::int32_t> rows = sample_indexes(ih, h, 0, h);
    std::uint8_t* out = bytes.get();
    for (std::int32_t r = 0; r < h; ++r) {
        const std::int32_t iy = rows[std::size_t(r)];
        const bool inner_row = iy != 0 && iy < ih - 1;
        const std::uint32_t* line = source.row(iy);
        for (std::int32_t c = 0; c < w; ++c, out += 4) {
            const std::int32_t ix = columns[std::size_t(c)];
            const std::uint32_t centre = line[ix];
            if (inner_row && ix != 0 && ix < iw - 1) {
                const std::uint32_t left = line[ix - 1];
                const std::uint32_t right = line[ix + 1];
                const std::uint32_t up = line[ix - iw];
                const std::uint32_t down = line[ix + iw];
                for (int k = 0; k < 3; ++k) {
                    const int shift = 16 - 8 * k;
                    const std::uint32_t sum = channel(centre, shift) + channel(left, shift) + channel(right, shift)
                                            + channel(up, shift) + channel(down, shift);
                    out[k] = std::uint8_t(sum / 5);
                }
                out[3] = 255;
            } else {
                out[0] = std::uint8_t(centre >> 16);
                out[1] = std::uint8_t(centre >> 8);
                out[2] = std::uint8_t(centre);
                out[3] = std::uint8_t(centre >> 24);
            }
        }
    }
}

bool rgba_buffer::draw_scaled(pixel_surface& target, std::int32_t x0, std::int32_t y0,
                              std::int32_t w, std::int32_t h) const
{
    const std::int32_t sw = target.width;
    const std::int32_t sh = target.height;
    if (empty() || !target.pixels || sw <= 0 || sh <= 0)
        return false;
    if (w <= 0 || h <= 0 || x0 >= sw || y0 >= sh || std::int64_t(x0) + w <= 0 || std::int64_t(y0) + h <= 0)
        return false;

    const std::int32_t first_column = std::int32_t(std::max<std::int64_t>(0, -std::int64_t(x0)));
    const std::int32_t end_column = std::int32_t(std::min<std::int64_t>(w, std::int64_t(sw) - x0));
    const std::int32_t first_row = std::int32_t(std::max<std::int64_t>(0, -std::int64_t(y0)));
    const std::int32_t end_row = std::int32_t(std::min<std::int64_t>(h, std::int64_t(sh) - y0));
    // Indexed from the first visible column and row.
    const std::vector<std::int32_t> columns = sample_indexes(width, w, first_column, end_column);
    const std::vector<std::int32_t> rows = sample_indexes(height, h, first_row, end_row);
    const std::size_t row_bytes = std::size_t(width) * 4;

    for (std::int32_t r = first_row; r < end_row; ++r) {
        const std::int32_t iy = rows[std::size_t(r - first_row)];
        const bool inner_row = iy != 0 && iy < height - 1;
        const std::uint8_t* line = bytes.get() + std::size_t(iy) * row_bytes;
        std::uint32_t* out = target.pixels + std::size_t(y0 + r) * std::size_t(sw);
        for (std::int32_t c = first_column; c < end_column; ++c) {
            const std::int32_t ix = columns[std::size_t(c - first_column)];
            const std::uint8_t* p = line + std::size_t(ix) * 4;
            std::uint32_t value[4];
            if (inner_row && ix != 0 && ix < width - 1) {
                for (int k = 0; k < 4; ++k) {
                    const int sum = p[k] + p[k - 4] + p[k + 4] + p[std::ptrdiff_t(k) - std::ptrdiff_t(row_bytes)]
                                  + p[std::size_t(k) + row_bytes];
                    const auto mean = static_cast<std::uint32_t>(static_cast<float>(sum / 5.0));
                    value[k] = std::min<std::uint32_t>(mean, 255);
                }
            } else {
                for (int k = 0; k < 4; ++k)
                    value[k] = p[k];
            }
            out[x0 + c] = value[3] << 24 | value[0] << 16 | value[1] << 8 | value[2];
        }
    }
    return true;
}

} // namespace quorvel

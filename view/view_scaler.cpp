#include "view/view_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "elements/vector_clones.h"

namespace quorvel {

namespace {

// Which board pixels each screen pixel of one axis is made from, for dest positions
// [from, to). Indexes are relative to the source's first pixel on that axis.
struct axis_map {
    // Enlarging or at 100 %: the one pixel sampled, or -1 off the board.
    std::vector<std::int32_t> sample;
    // Reducing: the first pixel, how many, their weights from `weight_at`, and the sum of
    // the weights (0 off the board).
    std::vector<std::int32_t> first, count, weight_at;
    std::vector<std::uint32_t> weights, total;
};

axis_map map_axis(std::int32_t p, std::int32_t q, std::int64_t origin, std::int64_t from, std::int64_t to,
                  std::int64_t board_size, std::int64_t source_first)
{
    axis_map map;
    const std::size_t n = std::size_t(to - from);
    if (p >= q) {
        map.sample.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t zoomed = from + std::int64_t(i) + origin;
            const std::int64_t b = floor_div((2 * zoomed + 1) * q, 2 * std::int64_t(p));
            map.sample[i] = b >= 0 && b < board_size ? std::int32_t(b - source_first) : -1;
        }
        return map;
    }
    map.first.resize(n);
    map.count.resize(n);
    map.weight_at.resize(n);
    map.total.resize(n);
    // In units of 1 / p a board pixel is p long and a screen pixel q.
    const std::int64_t end = board_size * p;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t zoomed = from + std::int64_t(i) + origin;
        const std::int64_t low = std::max<std::int64_t>(zoomed * q, 0);
        const std::int64_t high = std::min<std::int64_t>((zoomed + 1) * q, end);
        map.weight_at[i] = std::int32_t(map.weights.size());
        if (low >= high) {
            map.first[i] = 0;
            map.count[i] = 0;
            map.total[i] = 0;
            continue;
        }
        const std::int64_t first = low / p, last = (high - 1) / p;
        map.first[i] = std::int32_t(first - source_first);
        map.count[i] = std::int32_t(last - first + 1);
        map.total[i] = std::uint32_t(high - low);
        for (std::int64_t s = first; s <= last; ++s)
            map.weights.push_back(std::uint32_t(std::min(high, (s + 1) * p) - std::max(low, s * p)));
    }
    return map;
}

void enlarge(const view_geometry& g, const board_pixels& source, pixel_surface& screen, const view_rect& dest,
             std::uint32_t surround)
{
    const zoom_ratio z = g.zoom();
    const axis_map columns =
        map_axis(z.screen, z.board, g.origin_x(), dest.left, dest.right, g.board_width(), source.left);
    const axis_map rows = map_axis(z.screen, z.board, g.origin_y(), dest.top, dest.bottom, g.board_height(), source.top);
    const std::size_t width = std::size_t(dest.width());
    const bool same_size = z.screen == z.board;
    // At 100 % the board part of a row is one run.
    std::size_t run_begin = width, run_end = width;
    if (same_size) {
        run_begin = std::size_t(std::find_if(columns.sample.begin(), columns.sample.end(),
                                             [](std::int32_t s) { return s >= 0; })
                                - columns.sample.begin());
        run_end = run_begin;
        while (run_end < width && columns.sample[run_end] >= 0)
            ++run_end;
    }
    std::int32_t previous = -2;
    std::uint32_t* previous_out = nullptr;
    for (std::int64_t y = dest.top; y < dest.bottom; ++y) {
        std::uint32_t* out = screen.pixels + std::size_t(y) * std::size_t(screen.width) + std::size_t(dest.left);
        const std::int32_t row = rows.sample[std::size_t(y - dest.top)];
        if (row < 0) {
            std::fill_n(out, width, surround);
        } else if (row == previous && previous_out) {
            std::memcpy(out, previous_out, width * 4);
        } else {
            const std::uint32_t* in = source.pixels + std::size_t(row) * std::size_t(source.width);
            if (same_size) {
                std::fill_n(out, run_begin, surround);
                if (run_end > run_begin)
                    std::memcpy(out + run_begin, in + columns.sample[run_begin], (run_end - run_begin) * 4);
                std::fill(out + run_end, out + width, surround);
            } else {
                for (std::size_t x = 0; x < width; ++x) {
                    const std::int32_t s = columns.sample[x];
                    out[x] = s >= 0 ? in[s] : surround;
                }
            }
        }
        previous = row;
        previous_out = out;
    }
}

// Board rows are summed down first, byte by byte in 16 bits (a row weighs at most 32
// units, so a sum stays below 255 * 32 < 2^16), which the compiler turns into wide vector
// code; then across, one board column at a time, into 32-bit sums per channel.
MW_VECTOR_CLONES
void first_row(const std::uint8_t* __restrict in, std::uint16_t* __restrict sums, std::size_t n, std::uint16_t w)
{
    for (std::size_t i = 0; i < n; ++i)
        sums[i] = std::uint16_t(w * in[i]);
}

MW_VECTOR_CLONES
void add_row(const std::uint8_t* __restrict in, std::uint16_t* __restrict sums, std::size_t n, std::uint16_t w)
{
    for (std::size_t i = 0; i < n; ++i)
        sums[i] = std::uint16_t(sums[i] + w * in[i]);
}

MW_VECTOR_CLONES
void add_row_once(const std::uint8_t* __restrict in, std::uint16_t* __restrict sums, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        sums[i] = std::uint16_t(sums[i] + in[i]);
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's bytes are read blue first");

// The four channels of one board column, as 32-bit lanes.
typedef std::uint32_t channel_lanes __attribute__((vector_size(16)));

MW_INLINE channel_lanes column_at(const std::uint16_t* sums)
{
    return channel_lanes{sums[0], sums[1], sums[2], sums[3]};
}

// The summed rows across, for the screen columns [x_begin, x_end): four channel sums
// each. `sums` starts at board column `begin`.
MW_VECTOR_CLONES
void sum_across(const std::uint16_t* __restrict sums, const axis_map& columns, std::size_t x_begin,
                std::size_t x_end, std::int32_t begin, bool unit_weights, channel_lanes* __restrict totals)
{
    for (std::size_t x = x_begin; x < x_end; ++x) {
        const std::uint16_t* column = sums + std::size_t(columns.first[x] - begin) * 4;
        const std::int32_t count = columns.count[x];
        channel_lanes lanes = {0, 0, 0, 0};
        if (unit_weights) {
            for (std::int32_t k = 0; k < count; ++k)
                lanes += column_at(column + 4 * k);
        } else {
            const std::uint32_t* weight = columns.weights.data() + columns.weight_at[x];
            for (std::int32_t k = 0; k < count; ++k)
                lanes += weight[k] * column_at(column + 4 * k);
        }
        totals[x] = lanes;
    }
}

// Each channel's mean, rounded half up: floor((n + d / 2) / d). n + d / 2 < 2^19 and d
// <= 1024 are exact in single precision, and the correctly rounded quotient never
// crosses an integer (a quotient that is not one lies at least 1 / d >= 2^-10 from it,
// its rounding error is at most 2^-16), so truncating it gives the exact floor.
MW_VECTOR_CLONES
void divide_row(const channel_lanes* __restrict totals, const std::uint32_t* __restrict column_totals,
                std::uint32_t row_total, std::size_t x_begin, std::size_t x_end, std::uint32_t* __restrict out)
{
    for (std::size_t x = x_begin; x < x_end; ++x) {
        const std::int32_t d = std::int32_t(column_totals[x] * row_total);
        const float divisor = float(d);
        const channel_lanes& t = totals[x];
        auto mean = [&](std::uint32_t n) {
            return std::uint32_t(std::int32_t(float(std::int32_t(n) + d / 2) / divisor));
        };
        out[x] = 0xFF000000u | mean(t[2]) << 16 | mean(t[1]) << 8 | mean(t[0]);
    }
}

void reduce(const view_geometry& g, const board_pixels& source, pixel_surface& screen, const view_rect& dest,
            std::uint32_t surround)
{
    const zoom_ratio z = g.zoom();
    const axis_map columns =
        map_axis(z.screen, z.board, g.origin_x(), dest.left, dest.right, g.board_width(), source.left);
    const axis_map rows = map_axis(z.screen, z.board, g.origin_y(), dest.top, dest.bottom, g.board_height(), source.top);
    const std::size_t width = std::size_t(dest.width());
    const bool unit_weights = z.screen == 1;

    // The screen columns that show some of the board (one run, as the board is), and the
    // board columns they cover, from `begin` on.
    std::size_t x_begin = 0, x_end = width;
    while (x_begin < width && columns.total[x_begin] == 0)
        ++x_begin;
    while (x_end > x_begin && columns.total[x_end - 1] == 0)
        --x_end;
    const std::int32_t begin = x_begin < x_end ? columns.first[x_begin] : 0;
    const std::size_t across =
        x_begin < x_end ? std::size_t(columns.first[x_end - 1] + columns.count[x_end - 1] - begin) : 0;
    std::vector<std::uint16_t> sums(across * 4);
    std::vector<channel_lanes> totals(width);

    for (std::int64_t y = dest.top; y < dest.bottom; ++y) {
        const std::size_t j = std::size_t(y - dest.top);
        std::uint32_t* out = screen.pixels + std::size_t(y) * std::size_t(screen.width) + std::size_t(dest.left);
        const std::uint32_t row_total = rows.total[j];
        if (row_total == 0 || across == 0) {
            std::fill_n(out, width, surround);
            continue;
        }
        const std::uint32_t* row_weight = rows.weights.data() + rows.weight_at[j];
        for (std::int32_t k = 0; k < rows.count[j]; ++k) {
            const std::uint32_t* words =
                source.pixels + std::size_t(rows.first[j] + k) * std::size_t(source.width) + std::size_t(begin);
            const auto* in = reinterpret_cast<const std::uint8_t*>(words);
            if (k == 0)
                first_row(in, sums.data(), sums.size(), std::uint16_t(row_weight[k]));
            else if (unit_weights)
                add_row_once(in, sums.data(), sums.size());
            else
                add_row(in, sums.data(), sums.size(), std::uint16_t(row_weight[k]));
        }
        std::fill(out, out + x_begin, surround);
        std::fill(out + x_end, out + width, surround);
        sum_across(sums.data(), columns, x_begin, x_end, begin, unit_weights, totals.data());
        divide_row(totals.data(), columns.total.data(), row_total, x_begin, x_end, out);
    }
}

} // namespace

view_rect footprint(const view_geometry& g, const view_rect& dest)
{
    if (dest.empty())
        return {};
    const std::int64_t p = g.zoom().screen, q = g.zoom().board;
    const std::int64_t x0 = dest.left + g.origin_x(), x1 = dest.right + g.origin_x();
    const std::int64_t y0 = dest.top + g.origin_y(), y1 = dest.bottom + g.origin_y();
    const view_rect area{floor_div(x0 * q, p), floor_div(y0 * q, p), ceil_div(x1 * q, p), ceil_div(y1 * q, p)};
    return intersection(area, {0, 0, g.board_width(), g.board_height()});
}

void scale_view(const view_geometry& geometry, const board_pixels& source, pixel_surface& screen,
                const view_rect& dest, std::uint32_t surround)
{
    const view_rect target = intersection(dest, {0, 0, screen.width, screen.height});
    if (target.empty() || !screen.pixels)
        return;
    if (geometry.zoom().reduces())
        reduce(geometry, source, screen, target, surround);
    else
        enlarge(geometry, source, screen, target, surround);
}

} // namespace quorvel

/*
 * Scales a picture by area averaging in two passes. Set-up works out, for columns and lines alike,
 * which source pixels each new pixel overlaps and by how much. Asking for a row takes the source
 * rows it covers across to the new width, adds them up by line weight and divides once. Source
 * rows already taken across stay in a few slots, so new rows that share one need not compute it
 * again. The returned pointer leads to one buffer that the next request overwrites.
 */
#include "imaging/area_scaled_rows.h"

#include <algorithm>

namespace quorvel {

// In units where a source pixel is `size` long and a new pixel `source_size` long, both
// spans are whole numbers, so every overlap is an exact integer weight; the weights of one
// new pixel add up to `source_size`.
std::vector<area_scaled_rows::span> area_scaled_rows::spans(std::int32_t source_size, std::int32_t size,
                                                            std::vector<std::uint64_t>& weights)
{
    std::vector<span> result(static_cast<std::size_t>(size));
    const std::int64_t source_unit = size;
    const std::int64_t unit = source_size;
    for (std::int32_t i = 0; i < size; ++i) {
        // Three source pixels made into two: source pixels are 2 long, new ones 3. New pixel 0
        // covers 0..3, so source 0 weighs 2 and source 1 weighs 1; new pixel 1 covers 3..6, so
        // source 1 weighs 1 and source 2 weighs 2.
        const std::int64_t begin = i * unit;
        const std::int64_t end = begin + unit;
        const std::int32_t first = std::int32_t(begin / source_unit);
        // `end` is exclusive. Without the - 1 a new pixel ending on a source boundary would take
        // in one source pixel too many, and the last one would reach past the source.
        const std::int32_t last = std::int32_t((end - 1) / source_unit);
        result[std::size_t(i)] = span{first, last - first + 1, weights.size()};
        for (std::int32_t s = first; s <= last; ++s) {
            const std::int64_t covered = std::min(end, (s + 1) * source_unit) - std::max(begin, s * source_unit);
            weights.push_back(std::uint64_t(covered));
        }
    }
    return result;
}

// own_source_ is declared before source_, so it is already built when source_ takes its pointer.
area_scaled_rows::area_scaled_rows(const pixel_surface& source, std::int32_t width, std::int32_t height)
    : own_source_(std::make_unique<surface_rows>(source)), source_(own_source_.get()), width_(width), height_(height)
{
    set_up();
}

area_scaled_rows::area_scaled_rows(picture_rows& source, std::int32_t width, std::int32_t height)
    : source_(&source), width_(width), height_(height)
{
    set_up();
}

void area_scaled_rows::set_up()
{
    columns_ = spans(source_->width(), width_, column_weights_);
    lines_ = spans(source_->height(), height_, line_weights_);
    std::int32_t most = 1;
    for (const span& line : lines_)
        most = std::max(most, line.count);
    const std::size_t slots = std::size_t(most) + 1;
    // No source row is numbered -1, so every slot starts out empty.
    cached_row_.assign(slots, -1);
    cached_sums_.resize(slots * std::size_t(width_) * 3);
    sums_.resize(std::size_t(width_) * 3);
    out_.resize(std::size_t(width_));
}

const std::uint64_t* area_scaled_rows::across(std::int32_t r)
{
    const std::size_t slot = std::size_t(r) % cached_row_.size();
    std::uint64_t* sums = cached_sums_.data() + slot * std::size_t(width_) * 3;
    if (cached_row_[slot] == r)
        return sums;
    const std::uint32_t* in = source_->row(r);
    for (std::int32_t x = 0; x < width_; ++x) {
        const span& column = columns_[std::size_t(x)];
        const std::uint64_t* weight = column_weights_.data() + column.weights;
        std::uint64_t red = 0, green = 0, blue = 0;
        for (std::int32_t k = 0; k < column.count; ++k) {
            const std::uint32_t word = in[column.first + k];
            red += ((word >> 16) & 0xFF) * weight[k];
            green += ((word >> 8) & 0xFF) * weight[k];
            blue += (word & 0xFF) * weight[k];
        }
        sums[std::size_t(x) * 3] = red;
        sums[std::size_t(x) * 3 + 1] = green;
        sums[std::size_t(x) * 3 + 2] = blue;
    }
    cached_row_[slot] = r;
    return sums;
}

const std::uint32_t* area_scaled_rows::row(std::int32_t y)
{
    const span& line = lines_[std::size_t(y)];
    const std::uint64_t* weight = line_weights_.data() + line.weights;
    std::fill(sums_.begin(), sums_.end(), 0);
    for (std::int32_t k = 0; k < line.count; ++k) {
        const std::uint64_t* across_row = across(line.first + k);
        for (std::size_t i = 0; i < sums_.size(); ++i)
            sums_[i] += across_row[i] * weight[k];
    }
    // Every new pixel's weights add up to the source's width times its height.
    const std::uint64_t total = std::uint64_t(source_->width()) * std::uint64_t(source_->height());
    // Adding half the total rounds to nearest. Halving a 4 x 4 picture gives a total of 16 and a
    // weight of 4 per pixel: values 10, 11, 11, 11 sum to 172, and (172 + 8) / 16 is 11.
    for (std::int32_t x = 0; x < width_; ++x) {
        const std::uint64_t* sum = sums_.data() + std::size_t(x) * 3;
        const std::uint32_t red = std::uint32_t((sum[0] + total / 2) / total);
        const std::uint32_t green = std::uint32_t((sum[1] + total / 2) / total);
        const std::uint32_t blue = std::uint32_t((sum[2] + total / 2) / total);
        out_[std::size_t(x)] = red << 16 | green << 8 | blue;
    }
    return out_.data();
}

std::int64_t scaled_size(std::int32_t size, std::int32_t percent)
{
    // Size 5 at 50 percent gives (250 + 50) / 100 = 3; size 1 at 10 percent gives 0, raised to 1.
    return std::max<std::int64_t>(1, (std::int64_t(size) * percent + 50) / 100);
}

} // namespace quorvel

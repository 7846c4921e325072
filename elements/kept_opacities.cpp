/*
 * Builds a table of mask opacities in two passes over the row distances. The first finds each
 * row's shape and adds up the band lengths, giving each row its offset into one flat array; the
 * second fills that array. The held flag is set last, so rows and bands may be read only after
 * keep has returned true.
 */
#include "elements/kept_opacities.h"

#include <algorithm>

#include "elements/mask_opacity.h"

namespace quorvel {

void kept_opacities::clear()
{
    held_ = false;
    rows_.clear();
    starts_.clear();
    values_.clear();
}

bool kept_opacities::keep(const shape& wanted)
{
    if (holds(wanted))
        return true;
    clear();
    const std::int32_t hw = wanted.width / 2, hh = wanted.height / 2, half = std::max(hw, hh);
    // Rows 0 to hh make hh + 1 entries, so hh must stay below most_rows.
    if (wanted.width <= 0 || wanted.height <= 0 || hh >= most_rows)
        return false;
    // The shapes first, to count the opacities before any is worked out.
    rows_.resize(std::size_t(hh) + 1);
    starts_.resize(rows_.size());
    std::size_t count = 0;
    for (std::int32_t k = 0; k <= hh; ++k) {
        auto a = [&](std::int32_t j) {
            return mask_opacity::radial(j, k, wanted.distance_factor, half, wanted.strength);
        };
        // Each row's search starts from the shape of the row before, so rows must be worked out in
        // ascending order.
        rows_[std::size_t(k)] = k == 0 ? mask_rows::find_shape(hw, a) : mask_rows::narrow_shape(hw, rows_[std::size_t(k) - 1], a);
        const mask_rows::row_shape& r = rows_[std::size_t(k)];
        starts_[std::size_t(k)] = count;
        // The band runs from last_full + 1 up to first_none, cut off at the edge hw. With hw 50,
        // last_full 9 and first_none 41 it holds j = 10..40, 31 values; a row without a band adds
        // 0.
        count += std::size_t(std::max(0, std::min(r.first_none, hw + 1) - (r.last_full + 1)));
        if (count > most_values) {
            clear();
            return false;
        }
    }
    values_.resize(count);
    for (std::int32_t k = 0; k <= hh; ++k) {
        const mask_rows::row_shape& r = rows_[std::size_t(k)];
        mask_opacity::radial_run(r.last_full + 1, std::min(r.first_none, hw + 1), k, wanted.distance_factor, half,
                                 wanted.strength, values_.data() + starts_[std::size_t(k)]);
    }
    shape_ = wanted;
    held_ = true;
    return true;
}

} // namespace quorvel

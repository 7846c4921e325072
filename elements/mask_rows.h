#pragma once
#include <cstdint>

#include "elements/blend_runs.h"

namespace quorvel::mask_rows {

// Along one row of a mask the opacity depends on j = |m| and never grows with it, since
// every step of the formulas rounds monotonically: a core of a == 1 for j <= last_full,
// a band worked out in integers (blend_runs::mix) before first_faint, faint opacities
// above 0 before first_none, and nothing from there on.
struct row_shape {
    std::int32_t last_full = -1;
    std::int32_t first_faint = 0;
    std::int32_t first_none = 0;
};

template <typename opacity_at>
row_shape find_shape(std::int32_t reach, const opacity_at& a)
{
    // Smallest j in [0, reach + 1) where the predicate holds, with the predicate monotone.
    auto first_where = [reach](auto holds) {
        std::int32_t low = 0, high = reach + 1;
        while (low < high) {
            const std::int32_t middle = low + (high - low) / 2;
            if (holds(middle))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    row_shape shape;
    shape.last_full = first_where([&](std::int32_t j) { return a(j) < 1.0f; }) - 1;
    shape.first_faint = first_where([&](std::int32_t j) { return a(j) < blend_runs::least_fixed; });
    shape.first_none = first_where([&](std::int32_t j) { return a(j) == 0.0f; });
    return shape;
}

// Further from the centre no column is more opaque, so from one row to the next every
// limit can only move inward: walk them there from the previous row's. On an enormous
// picture rows far apart may move them far; past a few steps the search is quicker, and
// gives the same limits.
template <typename opacity_at>
row_shape narrow_shape(std::int32_t reach, row_shape shape, const opacity_at& a)
{
    constexpr int most_steps = 64;
    int steps = 0;
    while (shape.last_full >= 0 && a(shape.last_full) < 1.0f)
        if (--shape.last_full, ++steps == most_steps)
            return find_shape(reach, a);
    while (shape.first_faint > 0 && a(shape.first_faint - 1) < blend_runs::least_fixed)
        if (--shape.first_faint, ++steps == most_steps)
            return find_shape(reach, a);
    while (shape.first_none > 0 && a(shape.first_none - 1) == 0.0f)
        if (--shape.first_none, ++steps == most_steps)
            return find_shape(reach, a);
    return shape;
}

} // namespace quorvel::mask_rows

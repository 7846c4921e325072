#include "elements/blend_mask.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "elements/blend_runs.h"
#include "elements/mask_opacity.h"
#include "imaging/picture_window.h"

namespace quorvel {

namespace {

const wchar_t* const mask_labels[mask_kind_count] = {
    L"None", L"Radial", L"Vertical Cylinder", L"Horizontal Cylinder"};

const float blend_factors[blend_scale_count] = {0.5f, 0.75f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f};
const wchar_t* const blend_labels[blend_scale_count] = {
    L"Extra Light", L"Very Light", L"Light", L"Normal", L"Strong", L"Very Strong", L"Extra Strong"};

const float distance_factors[distance_scale_count] = {1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f};
const wchar_t* const distance_labels[distance_scale_count] = {
    L"150%", L"140%", L"130%", L"120%", L"110%", L"100%", L"90%", L"80%", L"70%"};

bool in_table(std::int32_t index, std::int32_t count)
{
    return index >= 0 && index < count;
}

// The part of a picture that lands on the surface, in picture columns and rows.
struct visible_part {
    std::int32_t first_column, end_column, first_row, end_row;
};

// Along one row the opacity depends on j = |m| and never grows with it, since every step
// of the formulas rounds monotonically: a core of a == 1 for j <= last_full, nothing
// shows for j >= first_none, and a fading band lies between.
struct row_shape {
    std::int32_t last_full = -1;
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
    shape.first_none = first_where([&](std::int32_t j) { return a(j) == 0.0f; });
    return shape;
}

// Further from the centre no column is more opaque, so from one row to the next both
// limits can only move inward: walk them there from the previous row's. On an enormous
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
    while (shape.first_none > 0 && a(shape.first_none - 1) == 0.0f)
        if (--shape.first_none, ++steps == most_steps)
            return find_shape(reach, a);
    return shape;
}

// One row's opacity by picture column, as the doubles the mixing uses, filled for the
// fading band only and for the visible columns only: the opacity depends on |m|, m the
// column's distance from the centre column hw, and is worked out on both sides.
class column_opacity {
public:
    column_opacity(std::int32_t hw, std::int32_t first_column, std::int32_t end_column)
        : a_(std::size_t(end_column - first_column)), ia_(a_.size()), hw_(hw), first_(first_column),
          end_(end_column)
    {
    }

    // Columns hw - j and hw + j for j in [first, end), from a(m) with m = column - hw.
    template <typename opacity_at>
    void fill(std::int32_t first, std::int32_t end, const opacity_at& a)
    {
        for_each_side(first, end, [&](std::int32_t m_first, std::int32_t m_end) {
            for (std::int32_t m = m_first; m < m_end; ++m) {
                const float value = a(m);
                a_[index(m)] = static_cast<double>(value);
                ia_[index(m)] = static_cast<double>(mask_opacity::inverse(value));
            }
        });
    }
    void fill_radial(std::int32_t first, std::int32_t end, std::int32_t n, float distance_factor, std::int32_t half,
                     float strength)
    {
        for_each_side(first, end, [&](std::int32_t m_first, std::int32_t m_end) {
            mask_opacity::radial_run(m_first, m_end, n, distance_factor, half, strength, a_.data() + index(m_first),
                                     ia_.data() + index(m_first));
        });
    }
    // The opacities from column `column` on.
    const double* a(std::int32_t column) const { return a_.data() + (column - first_); }
    const double* ia(std::int32_t column) const { return ia_.data() + (column - first_); }

private:
    std::size_t index(std::int32_t m) const { return std::size_t(std::int64_t(hw_) + m - first_); }

    // The visible m of the right side, m in [first, end), then of the left, m in (-end, -first].
    template <typename fill_range>
    void for_each_side(std::int32_t first, std::int32_t end, const fill_range& range) const
    {
        const std::int64_t visible_first = std::int64_t(first_) - hw_, visible_end = std::int64_t(end_) - hw_;
        const std::int64_t right_first = std::max<std::int64_t>(first, visible_first);
        const std::int64_t right_end = std::min<std::int64_t>(end, visible_end);
        if (right_first < right_end)
            range(std::int32_t(right_first), std::int32_t(right_end));
        // The centre column belongs to the right side.
        const std::int64_t left_first = std::max<std::int64_t>(-std::int64_t(end) + 1, visible_first);
        const std::int64_t left_end = std::min<std::int64_t>(-std::int64_t(std::max(first, 1)) + 1, visible_end);
        if (left_first < left_end)
            range(std::int32_t(left_first), std::int32_t(left_end));
    }

    std::vector<double> a_, ia_;
    std::int32_t hw_, first_, end_;
};

// Where the picture lands: picture pixel (c, r) covers surface pixel (x0 + c, y0 + r).
struct placement {
    pixel_surface& target;
    std::int32_t x0, y0;
    visible_part part;

    // The surface word under picture pixel (column, r); only pixels of the part are touched.
    std::uint32_t* under(std::int32_t column, std::int32_t r) const
    {
        return target.pixels + (std::int64_t(y0) + r) * target.width + (std::int64_t(x0) + column);
    }
};

// Draws one picture row range by range: surface kept outside, mixed in the band, copied
// in the core.
void blend_row(const picture_window& picture, std::int32_t r, const placement& place, std::int32_t hw,
               const row_shape& shape, const column_opacity& band)
{
    const visible_part& part = place.part;
    // Column boundaries: [.., b0) none, [b0, b1) band, [b1, b2) core, [b2, b3) band, [b3, ..) none.
    std::int32_t b0 = hw - shape.first_none + 1, b1 = hw - shape.last_full;
    std::int32_t b2 = hw + shape.last_full + 1, b3 = hw + shape.first_none;
    if (shape.last_full < 0)
        b1 = b2 = hw;  // no core: the centre column belongs to the band
    if (shape.first_none == 0)
        b0 = b1 = b2 = b3 = hw;  // nothing shows anywhere in this row
    auto clip = [&](std::int32_t c) { return std::clamp(c, part.first_column, part.end_column); };
    b0 = clip(b0);
    b1 = clip(b1);
    b2 = clip(b2);
    b3 = clip(b3);
    const std::int32_t first = part.first_column, end = part.end_column;

    blend_runs::keep(place.under(first, r), b0 - first);
    blend_runs::mix(picture.at(b0, r), place.under(b0, r), band.a(b0), band.ia(b0), b1 - b0);
    blend_runs::copy(picture.at(b1, r), place.under(b1, r), b2 - b1);
    blend_runs::mix(picture.at(b2, r), place.under(b2, r), band.a(b2), band.ia(b2), b3 - b2);
    blend_runs::keep(place.under(b3, r), end - b3);
}

void blend_uniform_row(const picture_window& picture, std::int32_t r, const placement& place, float a)
{
    const std::int32_t first = place.part.first_column, count = place.part.end_column - first;
    const std::uint32_t* in = picture.at(first, r);
    std::uint32_t* out = place.under(first, r);
    if (a == 1.0f)
        blend_runs::copy(in, out, count);
    else if (a == 0.0f)
        blend_runs::keep(out, count);
    else
        blend_runs::mix_uniform(in, out, a, mask_opacity::inverse(a), count);
}

// The radial opacity depends on |m| and |n| only: one band serves the rows n and -n, and
// only its fading part is computed. Only the rows that can show are visited.
void blend_radial(const picture_window& picture, const placement& place, float strength, float distance_factor)
{
    const visible_part& part = place.part;
    const std::int32_t hw = picture.width / 2;
    const std::int32_t hh = picture.height / 2;
    const std::int32_t half = std::max(hw, hh);
    column_opacity band(hw, part.first_column, part.end_column);
    bool first_shape = true;
    row_shape shape;

    // Distances from the centre row of the first and last visible rows bound those of the rest.
    const std::int64_t top = std::abs(std::int64_t(part.first_row) - hh);
    const std::int64_t bottom = std::abs(std::int64_t(part.end_row) - 1 - hh);
    const bool centre_visible = hh >= part.first_row && hh < part.end_row;
    const std::int32_t k_first = centre_visible ? 0 : std::int32_t(std::min(top, bottom));
    const std::int32_t k_last = std::int32_t(std::min<std::int64_t>(std::max(top, bottom), hh));
    for (std::int32_t k = k_first; k <= k_last; ++k) {
        const std::int32_t rows[2] = {hh - k, hh + k};
        const int row_count = k == 0 ? 1 : 2;
        bool any_visible = false;
        for (int i = 0; i < row_count; ++i)
            any_visible = any_visible || (rows[i] >= part.first_row && rows[i] < part.end_row);
        if (!any_visible)
            continue;

        auto a = [&](std::int32_t j) { return mask_opacity::radial(j, k, distance_factor, half, strength); };
        shape = first_shape ? find_shape(hw, a) : narrow_shape(hw, shape, a);
        first_shape = false;
        const std::int32_t first = shape.last_full + 1, end = std::min(shape.first_none, hw + 1);
        band.fill_radial(first, end, k, distance_factor, half, strength);

        for (int i = 0; i < row_count; ++i) {
            const std::int32_t r = rows[i];
            if (r >= part.first_row && r < part.end_row)
                blend_row(picture, r, place, hw, shape, band);
        }
    }
}

// The vertical cylinder's opacity changes only across columns: one band for every row.
void blend_vertical(const picture_window& picture, const placement& place, float strength, float distance_factor)
{
    const std::int32_t hw = picture.width / 2;
    auto a = [&](std::int32_t j) { return mask_opacity::cylinder(j, distance_factor, hw, strength); };
    const row_shape shape = find_shape(hw, a);
    const std::int32_t first = shape.last_full + 1, end = std::min(shape.first_none, hw + 1);
    column_opacity band(hw, place.part.first_column, place.part.end_column);
    band.fill(first, end, a);
    for (std::int32_t r = place.part.first_row; r < place.part.end_row; ++r)
        blend_row(picture, r, place, hw, shape, band);
}

} // namespace

std::wstring mask_type_label(mask_kind kind)
{
    const std::int32_t number = mask_number(kind);
    return mask_labels[in_table(number, mask_kind_count) ? number : mask_number(mask_kind::none)];
}

float blend_scale_factor(std::int32_t index)
{
    return in_table(index, blend_scale_count) ? blend_factors[index] : 1.0f;
}

float distance_scale_factor(std::int32_t index)
{
    return in_table(index, distance_scale_count) ? distance_factors[index] : 1.0f;
}

std::wstring blend_scale_label(std::int32_t index)
{
    return in_table(index, blend_scale_count) ? blend_labels[index] : L"Unknown";
}

std::wstring distance_scale_label(std::int32_t index)
{
    return in_table(index, distance_scale_count) ? distance_labels[index] : L"100%";
}

void blend_into(const picture_window& picture, std::int32_t x0, std::int32_t y0, pixel_surface& target,
                mask_kind mask, std::int32_t blend_scale_index, std::int32_t distance_scale_index)
{
    if (picture.empty() || !target.pixels)
        return;
    const float s = blend_scale_factor(blend_scale_index);
    const float d_factor = distance_scale_factor(distance_scale_index);
    const std::int32_t h = picture.height;
    const std::int32_t sw = target.width;
    const std::int32_t sh = target.height;

    // Only the part of the picture that lands on the surface, and of that only what the
    // window holds, is visited; the mask is still measured from the picture's own centre.
    const std::int32_t first_column = std::int32_t(std::clamp<std::int64_t>(-std::int64_t(x0), picture.x0, picture.x1));
    const std::int32_t end_column = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sw) - x0, picture.x0, picture.x1));
    const std::int32_t first_row = std::int32_t(std::clamp<std::int64_t>(-std::int64_t(y0), picture.y0, picture.y1));
    const std::int32_t end_row = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sh) - y0, picture.y0, picture.y1));
    if (first_column >= end_column || first_row >= end_row)
        return;

    const placement place{target, x0, y0, {first_column, end_column, first_row, end_row}};
    switch (mask) {
    case mask_kind::radial:
        blend_radial(picture, place, s, d_factor);
        break;
    case mask_kind::vertical_cylinder:
        blend_vertical(picture, place, s, d_factor);
        break;
    case mask_kind::horizontal_cylinder:
        // Constant along each row.
        for (std::int32_t r = first_row; r < end_row; ++r)
            blend_uniform_row(picture, r, place, mask_opacity::cylinder(r - h / 2, d_factor, h / 2, s));
        break;
    default:
        for (std::int32_t r = first_row; r < end_row; ++r)
            blend_uniform_row(picture, r, place, 1.0f);
        break;
    }
}

} // namespace quorvel

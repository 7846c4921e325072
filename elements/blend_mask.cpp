#include "elements/blend_mask.h"

#include <algorithm>
#include <vector>

#include "elements/blend_runs.h"
#include "elements/mask_opacity.h"
#include "imaging/rgba_buffer.h"

namespace quorvel {

namespace {

const wchar_t* const mask_labels[mask_type_count] = {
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
// limits can only move inward: walk them there from the previous row's.
template <typename opacity_at>
row_shape narrow_shape(row_shape shape, const opacity_at& a)
{
    while (shape.last_full >= 0 && a(shape.last_full) < 1.0f)
        --shape.last_full;
    while (shape.first_none > 0 && a(shape.first_none - 1) == 0.0f)
        --shape.first_none;
    return shape;
}

// One row's opacity by picture column, as the doubles the mixing uses, filled for the
// fading band only. Indexes run over 0 .. 2 * hw, so both sides of the centre fit.
class column_opacity {
public:
    explicit column_opacity(std::int32_t hw) : a_(std::size_t(2 * std::int64_t(hw) + 1)), ia_(a_.size()), hw_(hw) {}

    // Columns hw + j for j in [first, end), from a(j).
    template <typename opacity_at>
    void fill(std::int32_t first, std::int32_t end, const opacity_at& a)
    {
        for (std::int32_t j = first; j < end; ++j) {
            const float value = a(j);
            a_[std::size_t(hw_ + j)] = static_cast<double>(value);
            ia_[std::size_t(hw_ + j)] = static_cast<double>(mask_opacity::inverse(value));
        }
    }
    void fill_radial(std::int32_t first, std::int32_t end, std::int32_t n, float distance_factor, std::int32_t half,
                     float strength)
    {
        mask_opacity::radial_run(first, end, n, distance_factor, half, strength, a_.data() + hw_, ia_.data() + hw_);
    }
    // The opacity depends on |m|: the columns left of the centre repeat those right of it.
    void mirror(std::int32_t first, std::int32_t end)
    {
        for (std::int32_t j = first; j < end; ++j) {
            a_[std::size_t(hw_ - j)] = a_[std::size_t(hw_ + j)];
            ia_[std::size_t(hw_ - j)] = ia_[std::size_t(hw_ + j)];
        }
    }
    const double* a() const { return a_.data(); }
    const double* ia() const { return ia_.data(); }

private:
    std::vector<double> a_, ia_;
    std::int32_t hw_;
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
void blend_row(const rgba_buffer& picture, std::int32_t r, const placement& place, std::int32_t hw,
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
    blend_runs::mix(picture.at(b0, r), place.under(b0, r), band.a() + b0, band.ia() + b0, b1 - b0);
    blend_runs::copy(picture.at(b1, r), place.under(b1, r), b2 - b1);
    blend_runs::mix(picture.at(b2, r), place.under(b2, r), band.a() + b2, band.ia() + b2, b3 - b2);
    blend_runs::keep(place.under(b3, r), end - b3);
}

void blend_uniform_row(const rgba_buffer& picture, std::int32_t r, const placement& place, float a)
{
    const std::int32_t first = place.part.first_column, count = place.part.end_column - first;
    const std::uint8_t* in = picture.at(first, r);
    std::uint32_t* out = place.under(first, r);
    if (a == 1.0f)
        blend_runs::copy(in, out, count);
    else if (a == 0.0f)
        blend_runs::keep(out, count);
    else
        blend_runs::mix_uniform(in, out, a, mask_opacity::inverse(a), count);
}

// The radial opacity depends on |m| and |n| only: one band serves the rows n and -n, and
// only its fading part is computed.
void blend_radial(const rgba_buffer& picture, const placement& place, float strength, float distance_factor)
{
    const visible_part& part = place.part;
    const std::int32_t hw = picture.width / 2;
    const std::int32_t hh = picture.height / 2;
    const std::int32_t half = std::max(hw, hh);
    column_opacity band(hw);
    bool first_shape = true;
    row_shape shape;

    for (std::int32_t k = 0; k <= hh; ++k) {
        const std::int32_t rows[2] = {hh - k, hh + k};
        const int row_count = k == 0 ? 1 : 2;
        bool any_visible = false;
        for (int i = 0; i < row_count; ++i)
            any_visible = any_visible || (rows[i] >= part.first_row && rows[i] < part.end_row);
        if (!any_visible)
            continue;

        auto a = [&](std::int32_t j) { return mask_opacity::radial(j, k, distance_factor, half, strength); };
        shape = first_shape ? find_shape(hw, a) : narrow_shape(shape, a);
        first_shape = false;
        const std::int32_t first = shape.last_full + 1, end = std::min(shape.first_none, hw + 1);
        band.fill_radial(first, end, k, distance_factor, half, strength);
        band.mirror(first, end);

        for (int i = 0; i < row_count; ++i) {
            const std::int32_t r = rows[i];
            if (r >= part.first_row && r < part.end_row)
                blend_row(picture, r, place, hw, shape, band);
        }
    }
}

// The vertical cylinder's opacity changes only across columns: one band for every row.
void blend_vertical(const rgba_buffer& picture, const placement& place, float strength, float distance_factor)
{
    const std::int32_t hw = picture.width / 2;
    auto a = [&](std::int32_t j) { return mask_opacity::cylinder(j, distance_factor, hw, strength); };
    const row_shape shape = find_shape(hw, a);
    const std::int32_t first = shape.last_full + 1, end = std::min(shape.first_none, hw + 1);
    column_opacity band(hw);
    band.fill(first, end, a);
    band.mirror(first, end);
    for (std::int32_t r = place.part.first_row; r < place.part.end_row; ++r)
        blend_row(picture, r, place, hw, shape, band);
}

} // namespace

std::wstring mask_type_label(std::int32_t mask_type)
{
    return mask_labels[in_table(mask_type, mask_type_count) ? mask_type : mask_none];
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

void blend_into(const rgba_buffer& picture, std::int32_t x0, std::int32_t y0, pixel_surface& target,
                std::int32_t mask_type, std::int32_t blend_scale_index, std::int32_t distance_scale_index)
{
    if (picture.empty() || !target.pixels)
        return;
    const float s = blend_scale_factor(blend_scale_index);
    const float d_factor = distance_scale_factor(distance_scale_index);
    const std::int32_t w = picture.width;
    const std::int32_t h = picture.height;
    const std::int32_t sw = target.width;
    const std::int32_t sh = target.height;

    // Only the part of the picture that lands on the surface is visited; the mask is
    // still measured from the picture's own centre.
    const std::int32_t first_column = std::int32_t(std::clamp<std::int64_t>(-std::int64_t(x0), 0, w));
    const std::int32_t end_column = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sw) - x0, 0, w));
    const std::int32_t first_row = std::int32_t(std::clamp<std::int64_t>(-std::int64_t(y0), 0, h));
    const std::int32_t end_row = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sh) - y0, 0, h));
    if (first_column >= end_column || first_row >= end_row)
        return;

    const placement place{target, x0, y0, {first_column, end_column, first_row, end_row}};
    switch (mask_type) {
    case mask_radial:
        blend_radial(picture, place, s, d_factor);
        break;
    case mask_vertical_cylinder:
        blend_vertical(picture, place, s, d_factor);
        break;
    case mask_horizontal_cylinder:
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

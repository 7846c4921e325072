#include "elements/blend_mask.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "elements/blend_runs.h"
#include "elements/kept_opacities.h"
#include "elements/mask_opacity.h"
#include "elements/mask_rows.h"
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

// Where the picture lands: picture pixel (c, r) covers surface pixel (x0 + c, y0 + r), and
// the words beneath lie in `beneath`, which is the target itself or a surface of its size.
struct placement {
    pixel_surface& target;
    const pixel_surface& beneath;
    std::int32_t x0, y0;
    visible_part part;

    std::int64_t offset(std::int32_t column, std::int32_t r) const
    {
        return (std::int64_t(y0) + r) * target.width + (std::int64_t(x0) + column);
    }
    // The surface word under picture pixel (column, r), and the word beneath it; only
    // pixels of the part are touched.
    std::uint32_t* out(std::int32_t column, std::int32_t r) const { return target.pixels + offset(column, r); }
    const std::uint32_t* under(std::int32_t column, std::int32_t r) const
    {
        return beneath.pixels + offset(column, r);
    }

    // The column distances j = |c - hw| of the visible columns, [first, end): the distances
    // of a run of columns are a run themselves.
    std::pair<std::int32_t, std::int32_t> distances(std::int32_t hw) const
    {
        const std::int32_t first = part.first_column, last = part.end_column - 1;
        if (last < hw)
            return {hw - last, hw - first + 1};
        if (first > hw)
            return {first - hw, last - hw + 1};
        return {0, std::max(hw - first, last - hw) + 1};
    }
};

// One row's opacities by column distance j, for j = first on.
struct band_opacity {
    const float* a = nullptr;
    std::int32_t first = 0;

    const float* at(std::int64_t j) const { return a + (j - first); }
};

// Draws one picture row range by range: the surface kept where nothing shows, the picture
// mixed in over the band and copied in the core. Left of the centre column hw a column c
// lies at distance j = hw - c, from it on at c - hw; `band` holds the opacity of every
// distance in the band that the visible columns reach.
void blend_row(const picture_window& picture, std::int32_t r, const placement& place, std::int32_t hw,
               const mask_rows::row_shape& shape, const band_opacity& band)
{
    const std::int32_t first = place.part.first_column, end = place.part.end_column;
    auto clip = [&](std::int64_t c) { return std::int32_t(std::clamp<std::int64_t>(c, first, end)); };
    // The first column, left and right of the centre, lying nearer than distance j_end.
    auto left = [&](std::int64_t j_end) { return clip(std::min<std::int64_t>(hw, hw - j_end + 1)); };
    auto right = [&](std::int64_t j_end) { return clip(std::max<std::int64_t>(hw, hw + std::int64_t(j_end))); };
    const std::int32_t b0 = left(shape.first_none), b1 = left(shape.first_faint), b2 = left(shape.last_full + 1);
    const std::int32_t b3 = right(shape.last_full + 1), b4 = right(shape.first_faint), b5 = right(shape.first_none);

    using mix_run = void (*)(const std::uint32_t*, const std::uint32_t*, std::uint32_t*, const float*, std::int32_t);
    auto mix = [&](mix_run run, std::int32_t from, std::int32_t to, std::int64_t j) {
        if (from < to)
            run(picture.at(from, r), place.under(from, r), place.out(from, r), band.at(j), to - from);
    };
    blend_runs::keep(place.under(first, r), place.out(first, r), b0 - first);
    mix(blend_runs::mix_faint_backward, b0, b1, std::int64_t(hw) - b0);
    mix(blend_runs::mix_backward, b1, b2, std::int64_t(hw) - b1);
    blend_runs::copy(picture.at(b2, r), place.out(b2, r), b3 - b2);
    mix(blend_runs::mix, b3, b4, std::int64_t(b3) - hw);
    mix(blend_runs::mix_faint, b4, b5, std::int64_t(b4) - hw);
    blend_runs::keep(place.under(b5, r), place.out(b5, r), end - b5);
}

void blend_uniform_row(const picture_window& picture, std::int32_t r, const placement& place, float a)
{
    const std::int32_t first = place.part.first_column, count = place.part.end_column - first;
    const std::uint32_t* in = picture.at(first, r);
    if (a == 1.0f)
        blend_runs::copy(in, place.out(first, r), count);
    else if (a == 0.0f)
        blend_runs::keep(place.under(first, r), place.out(first, r), count);
    else
        blend_runs::mix_uniform(in, place.under(first, r), place.out(first, r), a, count);
}

// The radial opacity depends on |m| and |n| only: one row of opacities serves the rows n
// and -n, and only the band that the visible columns reach is worked out, unless the
// opacities of the whole shape are kept. Only the rows that can show are visited.
void blend_radial(const picture_window& picture, const placement& place, float strength, float distance_factor,
                  kept_opacities* kept)
{
    const visible_part& part = place.part;
    const std::int32_t hw = picture.width / 2;
    const std::int32_t hh = picture.height / 2;
    const std::int32_t half = std::max(hw, hh);
    const bool keeping = kept && kept->keep({picture.width, picture.height, strength, distance_factor});
    const auto [j_first, j_end] = place.distances(hw);
    std::vector<float> worked_out(keeping ? 0 : std::size_t(j_end - j_first));
    mask_rows::row_shape shape;
    bool first_shape = true;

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

        band_opacity band;
        if (keeping) {
            shape = kept->row(k);
            band = {kept->band(k), shape.last_full + 1};
        } else {
            auto a = [&](std::int32_t j) { return mask_opacity::radial(j, k, distance_factor, half, strength); };
            shape = first_shape ? mask_rows::find_shape(hw, a) : mask_rows::narrow_shape(hw, shape, a);
            first_shape = false;
            const std::int32_t first = std::max(shape.last_full + 1, j_first);
            mask_opacity::radial_run(first, std::min({shape.first_none, hw + 1, j_end}), k, distance_factor, half,
                                     strength, worked_out.data() + (first - j_first));
            band = {worked_out.data(), j_first};
        }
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
    const mask_rows::row_shape shape = mask_rows::find_shape(hw, a);
    const auto [j_first, j_end] = place.distances(hw);
    std::vector<float> worked_out(std::size_t(j_end - j_first));
    for (std::int32_t j = std::max(shape.last_full + 1, j_first); j < std::min({shape.first_none, hw + 1, j_end}); ++j)
        worked_out[std::size_t(j - j_first)] = a(j);
    for (std::int32_t r = place.part.first_row; r < place.part.end_row; ++r)
        blend_row(picture, r, place, hw, shape, {worked_out.data(), j_first});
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

pixel_area blend_into(const picture_window& picture, std::int32_t x0, std::int32_t y0, pixel_surface& target,
                      mask_kind mask, std::int32_t blend_scale_index, std::int32_t distance_scale_index,
                      const blend_extras& extras)
{
    if (picture.empty() || !target.pixels)
        return {};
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
        return {};

    const pixel_surface& beneath = extras.beneath ? *extras.beneath : target;
    const placement place{target, beneath, x0, y0, {first_column, end_column, first_row, end_row}};
    switch (mask) {
    case mask_kind::radial:
        blend_radial(picture, place, s, d_factor, extras.kept);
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
    return {x0 + first_column, y0 + first_row, x0 + end_column, y0 + end_row};
}

} // namespace quorvel

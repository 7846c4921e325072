#include "elements/blend_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// The opacity at distance d (already a float) from the centre or centre line.
// A half size of 0 means the picture is one pixel across on that axis: every pixel lies on
// the centre line (d = 0), so it gets the centre line's opacity instead of 0 / 0.
float opacity(float d, float distance_factor, std::int32_t half, float strength)
{
    const float e = static_cast<float>(static_cast<double>(d) * static_cast<double>(distance_factor));
    const double ratio = half > 0 ? static_cast<double>(e) / static_cast<double>(half) : 0.0;
    const double v = (1.0 - ratio) * static_cast<double>(strength);
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// |m| * sqrt(2) as the formula gives it: sqrt(2 m^2) rounded to single precision.
float cylinder_distance(std::int64_t m)
{
    return static_cast<float>(std::sqrt(static_cast<double>(2 * m * m)));
}

std::uint32_t opaque(const std::uint8_t* p)
{
    return 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
}

std::uint32_t mix_channel(std::uint32_t surface, std::uint32_t picture, float a, float ia)
{
    const double value = static_cast<double>(surface) * static_cast<double>(ia)
                       + static_cast<double>(picture) * static_cast<double>(a);
    return std::min<std::uint32_t>(static_cast<std::uint32_t>(value), 255);
}

std::uint32_t mix(std::uint32_t under, const std::uint8_t* p, float a)
{
    if (a == 1.0f)
        return opaque(p);
    // With a = 0 every channel is the surface's own: S * 1 + P * 0.
    if (a == 0.0f)
        return under | 0xFF000000u;
    const float ia = static_cast<float>(1.0 - static_cast<double>(a));
    return 0xFF000000u | mix_channel((under >> 16) & 0xFF, p[0], a, ia) << 16
                       | mix_channel((under >> 8) & 0xFF, p[1], a, ia) << 8
                       | mix_channel(under & 0xFF, p[2], a, ia);
}

// The part of a picture that lands on the surface, in picture columns and rows.
struct visible_part {
    std::int32_t first_column, end_column, first_row, end_row;
};

// The radial opacity depends on |m| and |n| only, so one table over |m| serves the two rows
// n and -n; along a row it never grows with |m|, so the table stops at the first 0.
void blend_radial(const rgba_buffer& picture, std::int32_t x0, std::int32_t y0, pixel_surface& target,
                  const visible_part& part, float strength, float distance_factor)
{
    const std::int32_t hw = picture.width / 2;
    const std::int32_t hh = picture.height / 2;
    const std::int32_t half = std::max(hw, hh);
    const std::int32_t column_reach = std::max(hw, picture.width - 1 - hw);
    const std::int32_t row_reach = std::max(hh, picture.height - 1 - hh);
    std::vector<float> row_opacity(std::size_t(column_reach) + 1);

    for (std::int32_t k = 0; k <= row_reach; ++k) {
        const std::int32_t rows[2] = {hh - k, hh + k};
        const int row_count = k == 0 ? 1 : 2;
        bool any_visible = false;
        for (int i = 0; i < row_count; ++i)
            any_visible = any_visible || (rows[i] >= part.first_row && rows[i] < part.end_row);
        if (!any_visible)
            continue;

        const std::int64_t k2 = std::int64_t(k) * k;
        std::int32_t j = 0;
        for (; j <= column_reach; ++j) {
            const float d = static_cast<float>(std::sqrt(static_cast<double>(std::int64_t(j) * j + k2)));
            const float a = opacity(d, distance_factor, half, strength);
            row_opacity[std::size_t(j)] = a;
            if (a == 0.0f)
                break;
        }
        for (; j <= column_reach; ++j)
            row_opacity[std::size_t(j)] = 0.0f;

        for (int i = 0; i < row_count; ++i) {
            const std::int32_t r = rows[i];
            if (r < part.first_row || r >= part.end_row)
                continue;
            const std::uint8_t* in = picture.at(0, r);
            std::uint32_t* out = target.pixels + std::size_t(y0 + r) * std::size_t(target.width);
            for (std::int32_t c = part.first_column; c < part.end_column; ++c)
                out[x0 + c] = mix(out[x0 + c], in + 4 * c, row_opacity[std::size_t(std::abs(c - hw))]);
        }
    }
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
    const std::int32_t hw = w / 2;
    const std::int32_t hh = h / 2;

    // Only the part of the picture that lands on the surface is visited; the mask is
    // still measured from the picture's own centre.
    const std::int32_t first_column = std::int32_t(std::clamp<std::int64_t>(-std::int64_t(x0), 0, w));
    const std::int32_t end_column = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sw) - x0, 0, w));
    const std::int32_t first_row = std::int32_t(std::clamp<std::int64_t>(-std::int64_t(y0), 0, h));
    const std::int32_t end_row = std::int32_t(std::clamp<std::int64_t>(std::int64_t(sh) - y0, 0, h));
    if (first_column >= end_column || first_row >= end_row)
        return;

    if (mask_type == mask_radial) {
        blend_radial(picture, x0, y0, target, {first_column, end_column, first_row, end_row}, s, d_factor);
        return;
    }

    // The cylinders' opacity does not change along their axis: one value per column or row.
    std::vector<float> column_opacity;
    if (mask_type == mask_vertical_cylinder) {
        column_opacity.resize(std::size_t(w));
        for (std::int32_t c = first_column; c < end_column; ++c)
            column_opacity[std::size_t(c)] = opacity(cylinder_distance(c - hw), d_factor, hw, s);
    }

    for (std::int32_t r = first_row; r < end_row; ++r) {
        const std::uint8_t* in = picture.at(0, r);
        std::uint32_t* out = target.pixels + std::size_t(y0 + r) * std::size_t(sw);
        switch (mask_type) {
        case mask_vertical_cylinder:
            for (std::int32_t c = first_column; c < end_column; ++c)
                out[x0 + c] = mix(out[x0 + c], in + 4 * c, column_opacity[std::size_t(c)]);
            break;
        case mask_horizontal_cylinder: {
            const float a = opacity(cylinder_distance(r - hh), d_factor, hh, s);
            for (std::int32_t c = first_column; c < end_column; ++c)
                out[x0 + c] = mix(out[x0 + c], in + 4 * c, a);
            break;
        }
        default:
            for (std::int32_t c = first_column; c < end_column; ++c)
                out[x0 + c] = opaque(in + 4 * c);
            break;
        }
    }
}

} // namespace quorvel

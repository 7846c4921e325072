#pragma once
#include <cstdint>
#include <string>

#include "imaging/pixel_surface.h"

namespace quorvel {

struct picture_window;

// How a picture fades into what lies beneath it. Any other value draws it opaque.
constexpr std::int32_t mask_none = 0;
constexpr std::int32_t mask_radial = 1;
constexpr std::int32_t mask_vertical_cylinder = 2;
constexpr std::int32_t mask_horizontal_cylinder = 3;
constexpr std::int32_t mask_type_count = 4;

constexpr std::int32_t blend_scale_count = 7;     // indexes 0..6
constexpr std::int32_t distance_scale_count = 9;  // indexes 0..8

// "None", "Radial", "Vertical Cylinder", "Horizontal Cylinder"; "None" for any other value.
std::wstring mask_type_label(std::int32_t mask_type);

// Strength S: multiplies the opacity before it is limited to 1. 1.0 outside the table.
float blend_scale_factor(std::int32_t index);
// Distance factor D: multiplies the measured distance. 1.0 outside the table.
float distance_scale_factor(std::int32_t index);
std::wstring blend_scale_label(std::int32_t index);      // "Unknown" outside the table
std::wstring distance_scale_label(std::int32_t index);   // "100%" outside the table

// Mixes every pixel of the picture into the surface at (x0, y0) with the opacity the mask
// gives at that pixel's place in the picture. Written pixels are opaque; the picture's
// own alpha plays no part. Only the part of the picture the window holds is drawn, and the
// work is bounded by that part, however large the whole picture.
void blend_into(const picture_window& picture, std::int32_t x0, std::int32_t y0, pixel_surface& target,
                std::int32_t mask_type, std::int32_t blend_scale_index, std::int32_t distance_scale_index);

} // namespace quorvel

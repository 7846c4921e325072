#pragma once
#include <cstdint>
#include <string>

#include "imaging/pixel_surface.h"
#include "imaging/resampled_picture.h"

namespace quorvel {

class kept_opacities;
struct picture_window;

// How a picture fades into what lies beneath it. A project may name a number outside
// the four: the picture then draws opaque, and is saved with that number again.
enum class mask_kind : std::int32_t { none = 0, radial = 1, vertical_cylinder = 2, horizontal_cylinder = 3 };
constexpr std::int32_t mask_kind_count = 4;

// The number a project file and the property sheet's choice hold, and the kind it names.
constexpr std::int32_t mask_number(mask_kind kind) { return static_cast<std::int32_t>(kind); }
constexpr mask_kind mask_of_number(std::int32_t number) { return static_cast<mask_kind>(number); }

constexpr std::int32_t blend_scale_count = 7;     // indexes 0..6
constexpr std::int32_t distance_scale_count = 9;  // indexes 0..8

// "None", "Radial", "Vertical Cylinder", "Horizontal Cylinder"; "None" for any other value.
std::wstring mask_type_label(mask_kind kind);

// Strength S: multiplies the opacity before it is limited to 1. 1.0 outside the table.
float blend_scale_factor(std::int32_t index);
// Distance factor D: multiplies the measured distance. 1.0 outside the table.
float distance_scale_factor(std::int32_t index);
std::wstring blend_scale_label(std::int32_t index);      // "Unknown" outside the table
std::wstring distance_scale_label(std::int32_t index);   // "100%" outside the table

// What a caller may add to a blend: the words beneath, when they lie apart from the target
// (a surface of the target's size whose words lie under the target's), and opacities kept
// from the last blend of the same picture shape (used and refilled for radial masks).
struct blend_extras {
    const pixel_surface* beneath = nullptr;
    kept_opacities* kept = nullptr;
};

// Mixes every pixel of the picture into the surface at (x0, y0) with the opacity the mask
// gives at that pixel's place in the picture. Written pixels are opaque; the picture's
// own alpha plays no part. Only the part of the picture the window holds is drawn, and the
// work is bounded by that part, however large the whole picture. Returns the rectangle of
// the target written, every pixel of it.
pixel_area blend_into(const picture_window& picture, std::int32_t x0, std::int32_t y0, pixel_surface& target,
                      mask_kind mask, std::int32_t blend_scale_index, std::int32_t distance_scale_index,
                      const blend_extras& extras = {});

} // namespace quorvel

#pragma once
#include <cstdint>

namespace quorvel::mask_opacity {

// The masks' opacity formulas, step by step, each in its own precision.
// A half size of 0 means the picture is one pixel across on that axis: every pixel then
// lies on the centre line (distance 0) and takes the centre line's opacity instead of 0 / 0.

// From a distance d already rounded to single precision.
float at_distance(float d, float distance_factor, std::int32_t half, float strength);
// Radial: d = sqrt(m^2 + n^2) from the integer sum; half = max(hw, hh).
float radial(std::int32_t m, std::int32_t n, float distance_factor, std::int32_t half, float strength);
// Cylinders: d = sqrt(2 m^2).
float cylinder(std::int32_t m, float distance_factor, std::int32_t half, float strength);
// ia = 1 - a rounded to single precision.
float inverse(float a);

// a[m - first] for the radial mask at m = first .. end - 1 of row n (m may be negative:
// left of the centre); the same values radial() gives, many at a time.
void radial_run(std::int32_t first, std::int32_t end, std::int32_t n, float distance_factor, std::int32_t half,
                float strength, float* a);

} // namespace quorvel::mask_opacity

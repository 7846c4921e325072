#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "elements/mask_rows.h"

namespace quorvel {

// The radial mask's opacities of one picture shape (its size, strength and distance
// factor), kept from one blend to the next while only the placement changes, as when a
// picture is dragged. The opacity depends on |m| and |n| alone, so one quarter is kept:
// for each row distance k, the opacities by column distance j over the band between the
// core and nothing. Asked for another shape, it forgets the last one.
class kept_opacities {
public:
    // Past this many opacities (a picture far larger than any screen) none are kept.
    static constexpr std::size_t most_values = std::size_t(1) << 22;
    static constexpr std::int32_t most_rows = 1 << 16;

    struct shape {
        std::int32_t width = 0, height = 0;
        float strength = 0.0f, distance_factor = 0.0f;
        bool operator==(const shape& other) const
        {
            return width == other.width && height == other.height && strength == other.strength
                && distance_factor == other.distance_factor;
        }
    };

    // Holds the opacities of `wanted`, working them out unless they are held already; false,
    // holding none, when there would be too many.
    bool keep(const shape& wanted);
    void clear();
    bool holds(const shape& wanted) const { return held_ && shape_ == wanted; }

    // Row distance k (0 .. height / 2) of the shape held.
    const mask_rows::row_shape& row(std::int32_t k) const { return rows_[std::size_t(k)]; }
    // Its opacities for j = last_full + 1 on.
    const float* band(std::int32_t k) const { return values_.data() + starts_[std::size_t(k)]; }

private:
    shape shape_;
    bool held_ = false;
    std::vector<mask_rows::row_shape> rows_;
    std::vector<std::size_t> starts_;
    std::vector<float> values_;
};

} // namespace quorvel

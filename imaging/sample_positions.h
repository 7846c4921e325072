#pragma once
#include <cstdint>
#include <vector>

namespace quorvel {

// Where a stretched picture takes its pixels from. Stretching `source` pixels to `target`,
// target pixel i takes source pixel floor(p_i): p_0 = 0 and p_(i+1) = p_i + step, summed in
// single precision with step = source / target, drift included; a position that drifts
// past the last source pixel is held there.
//
// Only the positions asked for are made, so an enormous target costs no memory. The time is
// bounded too: once p + step rounds back to p the sum stops moving, which happens within
// about 2^25 steps whatever the target's size.

// The positions of target pixels first .. end - 1.
std::vector<std::int32_t> sample_positions(std::int32_t source, std::int32_t target, std::int32_t first,
                                           std::int32_t end);

// The positions of the target pixels in `indexes`, which must be in ascending order.
std::vector<std::int32_t> sample_positions_at(std::int32_t source, std::int32_t target,
                                              const std::vector<std::int32_t>& indexes);

} // namespace quorvel

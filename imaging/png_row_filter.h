#pragma once
#include <cstdint>
#include <vector>

namespace quorvel {

// The row into `raw` as R, G, B (and A) bytes, then filtered with Sub or Up against the row
// above (whichever leaves the smaller sum, libpng's rule) and appended to `strip` after its
// filter byte: PNG's row filtering, which PDF's Flate streams take as predictor 15 too.
void filter_row(const std::uint32_t* words, std::int32_t width, bool alpha, std::vector<std::uint8_t>& raw,
                const std::vector<std::uint8_t>& above, std::vector<std::uint8_t>& sub, std::vector<std::uint8_t>& up,
                std::vector<std::uint8_t>& strip);

} // namespace quorvel

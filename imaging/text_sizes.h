#pragma once
#include <array>
#include <cstdint>

namespace quorvel {

// The pixel sizes a caption can take, smallest first: the steps of the wheel and the
// property sheet, and the sizes the font baker puts into every board font.
constexpr std::array<std::int32_t, 10> text_sizes{8, 10, 12, 14, 18, 24, 28, 36, 48, 72};

} // namespace quorvel

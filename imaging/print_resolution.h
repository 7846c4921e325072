#pragma once
#include <cstdint>

namespace quorvel {

// The dots per inch a written picture declares: the board's, scaled with the picture so
// that it prints at the board's size whatever the export's scale. Pictures from a board
// without a resolution declare 72, as they always have.
struct print_resolution {
    static constexpr std::int32_t unset_dpi = 72;

    std::int32_t dpi = unset_dpi;  // of the board, at least 1
    std::int32_t scale_percent = 100;

    // Rounded to the nearest whole number, at least 1: PNG pHYs and BMP.
    std::uint32_t dots_per_metre() const
    {
        // dpi * scale / 100 dots in 0.0254 m, so dpi * scale * 100 / 254 dots a metre.
        const std::uint64_t twice = std::uint64_t(dpi) * std::uint64_t(scale_percent) * 200;
        const std::uint64_t rounded = (twice / 254 + 1) / 2;
        return rounded < 1 ? 1 : rounded > 0x7FFFFFFF ? 0x7FFFFFFF : std::uint32_t(rounded);
    }
    // Rounded, 1 to 65535: the JFIF density.
    std::uint32_t dots_per_inch() const
    {
        const std::uint64_t rounded = (std::uint64_t(dpi) * std::uint64_t(scale_percent) + 50) / 100;
        return rounded < 1 ? 1 : rounded > 0xFFFF ? 0xFFFF : std::uint32_t(rounded);
    }
};

} // namespace quorvel

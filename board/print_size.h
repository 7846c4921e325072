#pragma once
#include <cstdint>
#include <string>

namespace quorvel {

// "84.1 x 118.9 cm, 33.11 x 46.81 in": the size of width x height pixels printed at `dpi`.
std::wstring print_size_text(std::int32_t width, std::int32_t height, double dpi);

// "300": dots per inch as a person writes them, a fraction only when there is one ("37.5").
std::wstring dpi_text(double dpi);

} // namespace quorvel

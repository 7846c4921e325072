/*
 * Turns pixels into printed sizes: 300 x 600 at 300 dpi reads "2.5 x 5.1 cm, 1.00 x 2.00 in".
 */
#include "board/print_size.h"

#include <cstdio>

namespace quorvel {

std::wstring print_size_text(std::int32_t width, std::int32_t height, double dpi)
{
    // Written as a negation so that NaN gives empty text too.
    if (!(dpi > 0))
        return {};
    wchar_t text[96];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.1f x %.1f cm, %.2f x %.2f in", width * 2.54 / dpi,
                  height * 2.54 / dpi, width / dpi, height / dpi);
    return text;
}

std::wstring dpi_text(double dpi)
{
    wchar_t text[32];
    std::swprintf(text, sizeof text / sizeof text[0], L"%g", dpi);
    return text;
}

} // namespace quorvel

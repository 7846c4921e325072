/*
 * Holds the built-in board sizes and paper resolutions as tables that are built on first call and
 * shared by reference from then on, and turns an entry into pixels or display text. Both
 * conversions look at the entry's kind first, because only paper is a length that depends on a
 * resolution; the other kinds already carry pixels, so orientation and dpi leave them unchanged.
 */
#include "board/size_presets.h"

#include <cstdio>

namespace quorvel {

const std::vector<size_preset>& size_presets()
{
    using k = size_preset::kind;
    static const std::vector<size_preset> presets = {
        {k::screen, L"Full HD screen", 1920, 1080},
        {k::screen, L"QHD screen", 2560, 1440},
        {k::screen, L"4K screen", 3840, 2160},
        {k::paper, L"A4", 2100, 2970},
        {k::paper, L"A3", 2970, 4200},
        {k::paper, L"A2", 4200, 5940},
        {k::paper, L"A1", 5940, 8410},
        {k::paper, L"A0", 8410, 11890},
        {k::paper, L"Letter", 2159, 2794},   // 8.5 x 11 in
        {k::paper, L"Tabloid", 2794, 4318},  // 11 x 17 in
        {k::social, L"Square post", 1080, 1080},
        {k::social, L"Portrait post", 1080, 1350},
        {k::social, L"Story", 1080, 1920},
    };
    return presets;
}

const std::vector<std::int32_t>& paper_resolutions()
{
    static const std::vector<std::int32_t> resolutions = {150, 300, 600};
    return resolutions;
}

preset_size preset_pixels(const size_preset& preset, bool landscape, std::int32_t dpi)
{
    preset_size size{preset.width, preset.height};
    if (preset.type == size_preset::kind::paper) {
        // 254 tenths of a millimetre to the inch, rounded half up in whole numbers.
        const auto pixels = [dpi](std::int32_t tenths) {
            // Adding 254, half of the doubled divisor, makes the truncating division round: A4's
            // width at 300 dpi gives (1260000 + 254) / 508 = 2480. This holds for lengths that are
            // not negative.
            return std::int32_t((std::int64_t(tenths) * dpi * 2 + 254) / 508);
        };
        size = {pixels(preset.width), pixels(preset.height)};
        if (landscape)
            size = {size.height, size.width};
    }
    return size;
}

std::wstring preset_label(const size_preset& preset)
{
    wchar_t text[96];
    if (preset.type == size_preset::kind::paper)
        std::swprintf(text, sizeof text / sizeof text[0], L"%ls (%g x %g mm)", preset.name, preset.width / 10.0,
                      preset.height / 10.0);
    else
        std::swprintf(text, sizeof text / sizeof text[0], L"%ls (%d x %d)", preset.name, preset.width,
                      preset.height);
    return text;
}

} // namespace quorvel

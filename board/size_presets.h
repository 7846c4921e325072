#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// The board sizes the New Project and Project Settings dialogs offer: screens and social
// formats in pixels, paper in tenths of a millimetre, made pixels at a resolution.
struct size_preset {
    enum class kind { screen, paper, social };
    kind type;
    const wchar_t* name;        // "A4", "Full HD", "Instagram square"
    std::int32_t width;         // pixels, or tenths of a millimetre for paper (portrait)
    std::int32_t height;
};

const std::vector<size_preset>& size_presets();

// The resolutions offered for paper, in dots per inch.
const std::vector<std::int32_t>& paper_resolutions();

struct preset_size {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The preset in pixels: paper at `dpi`, rounded to the nearest pixel, turned on its side
// when `landscape`; screens and social formats as they are.
preset_size preset_pixels(const size_preset& preset, bool landscape, std::int32_t dpi);

// "A4 (210 x 297 mm)", "Full HD (1920 x 1080)": as the dialogs list it.
std::wstring preset_label(const size_preset& preset);

} // namespace quorvel

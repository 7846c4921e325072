// The board sizes the dialogs offer, in pixels at each resolution.
#include "board/size_presets.h"

#include <string>

#include <gtest/gtest.h>

#include "board/project_file.h"

namespace quorvel {
namespace {

// Looks a preset up by its text. A miss records a non-fatal failure and still returns a valid
// reference, so the caller's row fails instead of reading past the list.
const size_preset& named(const std::wstring& name)
{
    for (const size_preset& preset : size_presets())
        if (name == preset.name)
            return preset;
    // ADD_FAILURE rather than FAIL, because FAIL returns from a void function and this one has to
    // return a reference.
    ADD_FAILURE() << "no preset named that";
    return size_presets().front();
}

TEST(size_presets, paper_is_its_size_at_the_resolution_rounded_to_a_pixel)
{
    // Millimetres times dpi over 25.4, rounded to nearest: A4 at 300 is 210 * 300 / 25.4 = 2480.3,
    // so 2480, and 297 gives 3507.9, so 3508. Landscape swaps the two results.
    const struct {
        const wchar_t* name;
        bool landscape;
        std::int32_t dpi, width, height;
    } cases[] = {
        {L"A4", false, 300, 2480, 3508},   {L"A4", true, 300, 3508, 2480},     {L"A4", false, 150, 1240, 1754},
        {L"A2", false, 300, 4961, 7016},   {L"A0", false, 300, 9933, 14043},   {L"A0", true, 150, 7022, 4967},
        {L"A3", false, 600, 7016, 9921},   {L"A1", false, 300, 7016, 9933},    {L"Letter", false, 300, 2550, 3300},
        {L"Tabloid", true, 600, 10200, 6600}, {L"Letter", false, 150, 1275, 1650},
    };
    for (const auto& c : cases) {
        const preset_size size = preset_pixels(named(c.name), c.landscape, c.dpi);
        EXPECT_EQ(size.width, c.width) << c.dpi;
        EXPECT_EQ(size.height, c.height) << c.dpi;
    }
}

TEST(size_presets, screens_and_social_formats_are_pixels_at_any_resolution)
{
    const struct {
        const wchar_t* name;
        std::int32_t width, height;
    } cases[] = {
        {L"Full HD screen", 1920, 1080}, {L"QHD screen", 2560, 1440},  {L"4K screen", 3840, 2160},
        {L"Square post", 1080, 1080},    {L"Portrait post", 1080, 1350}, {L"Story", 1080, 1920},
    };
    for (const auto& c : cases)
        for (const bool landscape : {false, true}) {
            // Both orientations and a high resolution must leave a pixel preset as it is, so a
            // story stays 1080 x 1920 even when landscape is asked for.
            const preset_size size = preset_pixels(named(c.name), landscape, 600);
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
    EXPECT_EQ(preset_label(named(L"A0")), L"A0 (841 x 1189 mm)");
    EXPECT_EQ(preset_label(named(L"Letter")), L"Letter (215.9 x 279.4 mm)");
    EXPECT_EQ(preset_label(named(L"Story")), L"Story (1080 x 1920)");
}

} // namespace
} // namespace quorvel

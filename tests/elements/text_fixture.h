#pragma once
// A two-size GFONT written by the test itself, so text tests need no installed fonts.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "imaging/gfont.h"
#include "support/test_support.h"

namespace quorvel::testing {

// Sizes 24 and 72. Every glyph is a 3 x 3 opaque square with ascent 3 (the largest), so
// it lands on rows y .. y + 2 of the line box, starting at the pen. The 72 atlas is red,
// the 24 atlas green; "S" is one pixel wider than the other letters of "Sample".
inline size_recipe sample_size(std::int32_t key, std::int32_t line_height, std::int32_t advance,
                             std::uint32_t colour)
{
    size_recipe s{key, line_height, {}, 3, 3, std::vector<std::uint32_t>(9, colour)};
    for (char c : std::string("Sample"))
        s.glyphs.push_back({c, c == 'S' ? advance + 1 : advance, 0, 3, 3, 3, 0.0f, 0.0f});
    return s;
}

class text_font_test : public ::testing::Test {
protected:
    static constexpr std::uint32_t red = 0xFFFF0000u;
    static constexpr std::uint32_t green = 0xFF00FF00u;
    static constexpr std::int32_t line_72 = 80;
    static constexpr std::int32_t advance_72 = 40;
    static constexpr std::int32_t line_24 = 30;
    static constexpr std::int32_t advance_24 = 12;

    void SetUp() override
    {
        write_bytes(folder.file("venus.gfont"),
                    gfont_bytes({sample_size(72, line_72, advance_72, red),
                                 sample_size(24, line_24, advance_24, green)}));
        ASSERT_TRUE(venus.load(folder.wfile("venus.gfont")));
    }

    // Width of "Sample" at a size: one "S" and five narrower letters.
    static std::int32_t sample_width(std::int32_t advance) { return advance + 1 + 5 * advance; }

    temp_folder folder;
    gfont venus;
};

} // namespace quorvel::testing

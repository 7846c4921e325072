/*
 * Checks the font baking chain from its parts up to the finished tool. The baked_font_test group
 * bakes one font, writes it and loads it again, so its tests see what the baker, the writer and
 * the reader produce together. Further tests take the writer, the atlas packer, the option parser
 * and the baker's errors one by one, and then run the tool as a separate process. The last ones
 * load the shipped fonts and compare measured and drawn captions with the glyphs' own metrics.
 * Glyph codes are signed bytes throughout, so characters from 128 up have negative codes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/text_encoding.h"
#include "imaging/gfont.h"
#include "imaging/text_rasterizer.h"
#include "support/test_support.h"
#include "tools/gfont_bake/atlas_packer.h"
#include "tools/gfont_bake/bake_options.h"
#include "tools/gfont_bake/font_baker.h"
#include "tools/gfont_bake/gfont_writer.h"

namespace quorvel {
namespace {

// The ascending order matters: the loaded keys are compared with this list as they come, and the
// width test expects each size to be wider than the one before.
const std::vector<std::int32_t> ten_sizes{8, 10, 12, 14, 18, 24, 28, 36, 48, 72};

// The 27 characters Windows-1252 keeps at 128..159, with their bytes.
const struct {
    wchar_t character;
    // The glyph code is this byte minus 256: the euro sign's 0x80 becomes -128 and 0x9F becomes
    // -97.
    int byte;
} typographic[] = {
    {L'\u20AC', 0x80}, {L'\u201A', 0x82}, {L'\u0192', 0x83}, {L'\u201E', 0x84}, {L'\u2026', 0x85},
    {L'\u2020', 0x86}, {L'\u2021', 0x87}, {L'\u02C6', 0x88}, {L'\u2030', 0x89}, {L'\u0160', 0x8A},
    {L'\u2039', 0x8B}, {L'\u0152', 0x8C}, {L'\u017D', 0x8E}, {L'\u2018', 0x91}, {L'\u2019', 0x92},
    {L'\u201C', 0x93}, {L'\u201D', 0x94}, {L'\u2022', 0x95}, {L'\u2013', 0x96}, {L'\u2014', 0x97},
    {L'\u02DC', 0x98}, {L'\u2122', 0x99}, {L'\u0161', 0x9A}, {L'\u203A', 0x9B}, {L'\u0153', 0x9C},
    {L'\u017E', 0x9E}, {L'\u0178', 0x9F},
};

// Codes the rasterizer looks up for Latin-1 32..126 and 160..255 and the 27 above.
std::vector<std::int32_t> expected_codes()
{
    // The three ranges give 95 + 27 + 96 = 218 codes. They are not in ascending order, since the
    // negative ones follow 126, so a caller that compares them with sorted codes has to sort them
    // first.
    std::vector<std::int32_t> codes;
    for (int c = 32; c <= 126; ++c)
        codes.push_back(c);
    for (const auto& t : typographic)
        codes.push_back(t.byte - 256);
    for (int c = 160; c <= 255; ++c)
        codes.push_back(c - 256);
    return codes;
}

std::int32_t pixel_of(float fraction, std::int32_t extent)
{
    // Adding 0.5 before the cut rounds to the nearest pixel. A position such as 2 of 3 has no
    // exact float fraction, and plain truncation could land one pixel too low.
    return static_cast<std::int32_t>(static_cast<double>(fraction) * extent + 0.5);
}

// One bake of the test font, shared by the tests that only read it.
class baked_font_test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder and the font are made once for the whole group and stay until
        // TearDownTestSuite, so tests must not change them.
        folder = new testing::temp_folder;
        font_baker baker;
        std::vector<baked_size> sizes;
        std::string error;
        ASSERT_TRUE(baker.open(MW_TEST_FONT)) << baker.error();
        ASSERT_TRUE(baker.bake_all(font_baker::standard_sizes(), sizes)) << baker.error();
        ASSERT_TRUE(write_gfont(folder->file("test.gfont"), sizes, error)) << error;
        font = new gfont;
        // Loading from the written file, and not from the baked sizes, makes the tests below cover
        // the file format too.
        ASSERT_TRUE(font->load(folder->wfile("test.gfont")));
    }
    static void TearDownTestSuite()
    {
        delete font;
        delete folder;
    }

    static testing::temp_folder* folder;
    static gfont* font;
};
// Both pointers start as null, so the teardown can delete them even when the setup stopped
// halfway.
testing::temp_folder* baked_font_test::folder = nullptr;
gfont* baked_font_test::font = nullptr;

TEST_F(baked_font_test, holds_the_ten_sizes_with_every_character)
{
    std::vector<std::int32_t> keys;
    for (const auto& entry : font->sizes)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, ten_sizes);
    for (const auto& [key, size] : font->sizes) {
        std::vector<std::int32_t> codes;
        for (const auto& glyph : size->glyphs)
            codes.push_back(glyph.first);
        std::vector<std::int32_t> expected = expected_codes();
        // The glyphs are expected in ascending order of their codes, from -128 up to 126.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(codes, expected) << "size " << key;
        // The letter é is 233 in Latin-1 but is stored as 233 - 256 = -23; finding it under 233
        // would mean the code was kept unsigned.
        EXPECT_EQ(size->glyph(233), nullptr);
    }
}

TEST_F(baked_font_test, glyph_metrics_are_true_to_the_font)
{
    for (const auto& [key, size] : font->sizes) {
        const gfont_glyph& space = *size->glyph(' ');
        EXPECT_EQ(space.width, 0);
        EXPECT_GT(space.advance, 0);
        // The no-break space is 160, so its code is 160 - 256 = -96.
        EXPECT_EQ(size->glyph(-96)->advance, space.advance) << "no-break space";

        const gfont_glyph& capital = *size->glyph('H');
        EXPECT_GT(capital.width, 0);
        // The bounds are loose on purpose of fitting many typefaces: at size 24 a capital must
        // rise more than 8 and at most 24 pixels above the baseline.
        EXPECT_GT(capital.ascent, key / 3) << key;
        EXPECT_LE(capital.ascent, key) << key;
        // Ascent counts the rows above the baseline, so a glyph whose height equals it has nothing
        // below.
        EXPECT_EQ(capital.height, capital.ascent) << "H sits on the baseline at " << key;
        EXPECT_GE(capital.advance, capital.width / 2);

        const gfont_glyph& descender = *size->glyph('p');
        // Height minus ascent is the part below the baseline, which p must have; the line height
        // check below uses the same difference.
        EXPECT_GT(descender.height, descender.ascent) << key;
        EXPECT_GE(size->max_ascent, capital.ascent);
        // The line box holds the tallest glyph above and the deepest below the baseline.
        EXPECT_GE(size->line_height, size->max_ascent + descender.height - descender.ascent) << key;
        EXPECT_LE(size->line_height, 2 * key) << key;
    }
}

TEST_F(baked_font_test, glyphs_lie_inside_the_atlas_without_overlap_and_are_white)
{
    for (const auto& [key, size] : font->sizes) {
        const rgba_buffer& atlas = size->atlas();
        // One counter for each atlas pixel, telling how many glyphs claim it. It first reveals
        // overlaps and later tells glyph pixels from the gaps between them.
        std::vector<int> owner(std::size_t(atlas.width) * atlas.height, 0);
        std::int64_t glyph_area = 0;
        for (const auto& [code, glyph] : size->glyphs) {
            const std::int32_t x = pixel_of(glyph.atlas_left, atlas.width);
            const std::int32_t y = pixel_of(glyph.atlas_top, atlas.height);
            // These two checks must stop the test before the counters are touched, as a glyph
            // reaching past the edge would index outside the vector.
            ASSERT_LE(x + glyph.width, atlas.width) << key << " " << code;
            ASSERT_LE(y + glyph.height, atlas.height) << key << " " << code;
            glyph_area += std::int64_t(glyph.width) * glyph.height;
            // The old count is compared and then raised, so the second glyph to claim a pixel
            // fails here.
            for (std::int32_t r = 0; r < glyph.height; ++r)
                for (std::int32_t c = 0; c < glyph.width; ++c)
                    ASSERT_EQ(owner[std::size_t(y + r) * atlas.width + x + c]++, 0) << key << " " << code;
        }
        for (std::int32_t y = 0; y < atlas.height; ++y)
            for (std::int32_t x = 0; x < atlas.width; ++x) {
                const std::uint8_t* p = atlas.at(x, y);
                // Even empty pixels have to be white: coverage lives in alpha alone, and the
                // colour comes from the tint when the text is drawn.
                ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << key;
                if (!owner[std::size_t(y) * atlas.width + x]) {
                    ASSERT_EQ(p[3], 0) << "coverage outside every glyph at " << key;
                }
            }
        // Tightly packed: most of the atlas is glyphs.
        EXPECT_GT(double(glyph_area) / (double(atlas.width) * atlas.height), 0.7) << key;
    }
}

TEST_F(baked_font_test, sample_measures_a_sensible_width)
{
    std::int32_t previous = 0;
    for (std::int32_t key : ten_sizes) {
        const text_extent extent = measure_text(L"Sample", font->size_near(key));
        // Six letters should take between two and five times the size: at 10 the width has to lie
        // from 21 to 49.
        EXPECT_GT(extent.right, 2 * key) << key;
        EXPECT_LT(extent.right, 5 * key) << key;
        EXPECT_GT(extent.right, previous) << key;
        EXPECT_EQ(extent.bottom, font->size_near(key)->line_height);
        previous = extent.right;
    }
}

TEST_F(baked_font_test, drawn_text_is_tinted_glyph_coverage)
{
    const text_extent extent = measure_text(L"Sample", font->size_near(24));
    // The canvas is opaque black and exactly as large as the measured text.
    std::vector<std::uint32_t> words(std::size_t(extent.right) * extent.bottom, 0xFF000000u);
    pixel_surface surface{words.data(), extent.right, extent.bottom};
    draw_text(L"Sample", font->size_near(24), surface, 0, 0, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    int full_red = 0;
    for (std::uint32_t word : words) {
        // The mask removes the red byte, so alpha must stay 255 and green and blue 0 at partly
        // covered pixels as well.
        EXPECT_EQ(word & 0xFF00FFFFu, 0xFF000000u);   // only red ever appears
        // Full red appears only where coverage is complete. Requiring more than 50 such pixels
        // rules out text that is drawn too faintly or not at all.
        full_red += (word == 0xFFFF0000u);
    }
    EXPECT_GT(full_red, 50);
}

TEST(gfont_writer, fractions_give_back_every_atlas_position)
{
    // Each position of each extent is tried, including extents such as 3, 7 and 4093 that have no
    // exact binary fractions.
    for (std::int32_t extent : {1, 3, 7, 100, 255, 1000, 1023, 2048, 4093, 8192})
        for (std::int32_t position = 0; position < extent; ++position) {
            const float fraction = static_cast<float>(static_cast<double>(position) / extent);
            ASSERT_EQ(pixel_of(fraction, extent), position) << position << " of " << extent;
        }
}

TEST(gfont_writer, writes_what_the_reader_reads)
{
    // The values of the size differ from one another, and so do the members of each pair of glyph
    // extents and positions, so two fields swapped between writer and reader would be noticed.
    baked_size size;
    size.key = 14;
    size.ascender = 11;
    size.descender = -3;
    size.line_spacing = 17;
    size.max_advance = 15;
    size.line_height = 16;
    baked_glyph glyph;
    glyph.code = -23;
    glyph.advance = 8;
    glyph.x_offset = -1;
    glyph.ascent = 10;
    glyph.width = 2;
    glyph.height = 1;
    glyph.atlas_x = 1;
    glyph.atlas_y = 2;
    size.glyphs.push_back(glyph);
    size.atlas_width = 3;
    size.atlas_height = 3;
    // Nine white words with zero alpha make a 3 x 3 atlas. The next two lines change row 2 at
    // columns 1 and 2, which are the glyph's two pixels.
    size.atlas.assign(9, 0x00FFFFFFu);
    size.atlas[2 * 3 + 1] = 0x80FFFFFFu;
    // Four different bytes in one word show whether any two channels change places on the way.
    size.atlas[2 * 3 + 2] = 0x12345678u;

    testing::temp_folder folder;
    std::string error;
    ASSERT_TRUE(write_gfont(folder.file("one.gfont"), {size}, error)) << error;
    gfont font;
    ASSERT_TRUE(font.load(folder.wfile("one.gfont")));
    const gfont_size& loaded = *font.sizes.at(14);
    // The four numbered metrics come back in the order ascender, descender, line spacing and
    // largest advance.
    EXPECT_EQ(loaded.metric_1, 11);
    EXPECT_EQ(loaded.metric_2, -3);
    EXPECT_EQ(loaded.metric_3, 17);
    EXPECT_EQ(loaded.metric_4, 15);
    EXPECT_EQ(loaded.line_height, 16);
    const gfont_glyph& read = *loaded.glyph(-23);
    EXPECT_EQ(read.advance, 8);
    EXPECT_EQ(read.x_offset, -1);
    EXPECT_EQ(read.ascent, 10);
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 1);
    // The atlas position is read back as a fraction: 1 of 3 is about 0.333, and 0.333 * 3 + 0.5 is
    // cut to 1.
    EXPECT_EQ(pixel_of(read.atlas_left, 3), 1);
    EXPECT_EQ(pixel_of(read.atlas_top, 3), 2);
    const std::uint8_t* last = loaded.atlas().at(2, 2);
    // The word 0x12345678 has alpha first, while the atlas bytes run red, green, blue, alpha,
    // hence 34, 56, 78, 12.
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}), (std::vector<int>{0x34, 0x56, 0x78, 0x12}));
    EXPECT_EQ(loaded.atlas().at(1, 2)[3], 0x80);
}

TEST(gfont_writer, an_unwritable_path_is_an_error)
{
    std::string error;
    EXPECT_FALSE(write_gfont("/nonexistent-folder/x.gfont", {}, error));
    // The message has to name the path, so that a user can tell which file failed.
    EXPECT_NE(error.find("/nonexistent-folder/x.gfont"), std::string::npos);
}

TEST(pack_atlas, places_rectangles_apart_and_inside)
{
    std::vector<atlas_rectangle> rectangles;
    // Widths run from 1 to 11 and heights from 1 to 13, starting with 1 x 1 and 8 x 6. As 11 and
    // 13 share no factor and there are only 40 rectangles, no two have the same shape.
    for (int i = 0; i < 40; ++i)
        rectangles.push_back({1 + (i * 7) % 11, 1 + (i * 5) % 13});
    // Rectangles without area stand for glyphs without ink, such as a space. One has a height and
    // the other has neither side.
    rectangles.push_back({0, 9});
    rectangles.push_back({0, 0});
    const atlas_extent extent = pack_atlas(rectangles);
    std::vector<int> owner(std::size_t(extent.width) * extent.height, 0);
    std::int64_t area = 0;
    for (const atlas_rectangle& r : rectangles) {
        // They take no room and must stay at (0, 0); they are also left out of the area.
        if (r.width == 0 || r.height == 0) {
            EXPECT_EQ(r.x, 0);
            EXPECT_EQ(r.y, 0);
            continue;
        }
        // The bounds are asserted before the counters are used, which keeps the indexes below
        // inside the vector.
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.width, extent.width);
        ASSERT_LE(r.y + r.height, extent.height);
        area += r.width * r.height;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                ASSERT_EQ(owner[std::size_t(y) * extent.width + x]++, 0);
    }
    // At least half of the atlas has to be used, a weaker demand than the 70% asked of real glyphs
    // above.
    EXPECT_LT(extent.width * extent.height, 2 * area);
}

TEST(pack_atlas, nothing_to_place_gives_one_pixel)
{
    // With an extent of 1 instead of 0, an atlas without ink still has a pixel and a position can
    // still be divided by its size.
    std::vector<atlas_rectangle> none;
    const atlas_extent extent = pack_atlas(none);
    EXPECT_EQ(extent.width, 1);
    EXPECT_EQ(extent.height, 1);
}

TEST(bake_options, arguments)
{
    // The good cases put the option before or between the two paths, with its value apart or after
    // "=". The bad ones have too few or too many paths, an unknown option, a missing value, or a
    // list with an entry that is not a positive number.
    const struct {
        std::vector<std::string> arguments;
        bool ok;
        std::vector<std::int32_t> sizes;
    } cases[] = {
        {{"a.ttf", "a.gfont"}, true, ten_sizes},
        {{"--sizes", "12,24", "a.ttf", "a.gfont"}, true, {12, 24}},
        {{"a.ttf", "--sizes=9", "a.gfont"}, true, {9}},
        {{"a.ttf"}, false, {}},
        {{}, false, {}},
        {{"a.ttf", "b", "c"}, false, {}},
        {{"--size", "a.ttf", "a.gfont"}, false, {}},
        {{"a.ttf", "a.gfont", "--sizes"}, false, {}},
        {{"--sizes", "12,x", "a.ttf", "a.gfont"}, false, {}},
        {{"--sizes", "0", "a.ttf", "a.gfont"}, false, {}},
        {{"--sizes", "12,,24", "a.ttf", "a.gfont"}, false, {}},
        {{"--sizes", "", "a.ttf", "a.gfont"}, false, {}},
    };
    for (const auto& c : cases) {
        bake_options options;
        std::string error;
        EXPECT_EQ(parse_bake_options(c.arguments, options, error), c.ok) << ::testing::PrintToString(c.arguments);
        if (c.ok) {
            EXPECT_EQ(options.sizes, c.sizes);
            // The second path is the output, wherever the option stands among the arguments.
            EXPECT_EQ(options.output_path, "a.gfont");
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(font_baker, unreadable_inputs_give_their_errors)
{
    testing::temp_folder folder;
    testing::write_bytes(folder.file("text.ttf"), "this is not a font");
    // A file that exists but holds plain text must be told apart from one that cannot be opened,
    // and a folder counts as the latter.
    const struct {
        std::string path;
        std::string error_part;
    } cases[] = {
        {folder.file("absent.ttf"), "cannot open font file"},
        {folder.file("text.ttf"), "is not a TrueType or OpenType font"},
        {folder.path(), "cannot open font file"},
    };
    for (const auto& c : cases) {
        font_baker baker;
        EXPECT_FALSE(baker.open(c.path)) << c.path;
        EXPECT_NE(baker.error().find(c.error_part), std::string::npos) << baker.error();
        baked_size size;
        // Baking after a failed open must return false too, so a caller that missed the first
        // error does not get a size.
        EXPECT_FALSE(baker.bake(12, size));
    }
}

// Runs the tool; its exit code and what it printed.
int run_tool(const std::string& arguments, const testing::temp_folder& folder, std::string& output)
{
    // Both streams go into one file, which the next run with the same folder overwrites, so output
    // belongs to the latest run only.
    const std::string log = folder.file("output.txt");
    const int status = std::system((std::string(MW_GFONT_BAKE) + " " + arguments + " >" + log + " 2>&1").c_str());
    output = testing::read_bytes(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(gfont_bake_tool, reports_bad_input_with_a_message_and_an_exit_code)
{
    testing::temp_folder folder;
    std::string output;
    // Exit code 1 means a file could not be read or written, and 2 means the arguments themselves
    // were wrong.
    EXPECT_EQ(run_tool(folder.file("absent.ttf") + " " + folder.file("x.gfont"), folder, output), 1);
    EXPECT_NE(output.find("cannot open font file"), std::string::npos) << output;
    // A run that fails on its input must not leave an output file behind.
    EXPECT_FALSE(std::ifstream(folder.file("x.gfont")).good());

    EXPECT_EQ(run_tool("--frobnicate a b", folder, output), 2);
    EXPECT_NE(output.find("unknown option '--frobnicate'"), std::string::npos) << output;
    EXPECT_NE(output.find("Usage:"), std::string::npos);

    EXPECT_EQ(run_tool("only-one-file.ttf", folder, output), 2);

    // The font is good here and the option follows the paths, so the run gets as far as creating
    // the output.
    EXPECT_EQ(run_tool(std::string(MW_TEST_FONT) + " /nonexistent-folder/x.gfont --sizes 8", folder, output), 1);
    EXPECT_NE(output.find("cannot create"), std::string::npos) << output;
}

TEST(gfont_bake_tool, help_says_how_to_bake_a_font_of_ones_own)
{
    testing::temp_folder folder;
    std::string output;
    EXPECT_EQ(run_tool("--help", folder, output), 0);
    EXPECT_NE(output.find("moodwall-font-bake MyFont.ttf ~/.local/share/moodwall/fonts/venus.gfont"),
              std::string::npos)
        << output;
}

TEST(gfont_bake_tool, bakes_chosen_sizes)
{
    testing::temp_folder folder;
    std::string output;
    ASSERT_EQ(run_tool("--sizes 16,40 " + std::string(MW_TEST_FONT) + " " + folder.file("two.gfont"), folder, output), 0)
        << output;
    gfont font;
    ASSERT_TRUE(font.load(folder.wfile("two.gfont")));
    // Exactly the two requested sizes must be there, so none of the ten standard ones may be
    // added.
    ASSERT_EQ(font.sizes.size(), 2u);
    EXPECT_TRUE(font.sizes.count(16));
    EXPECT_TRUE(font.sizes.count(40));
}

const char* const shipped_names[] = {"angostura", "soulpapa", "steelfish", "venus", "vserif"};

TEST(shipped_fonts, the_five_baked_fonts_load_with_the_ten_sizes)
{
    for (const char* name : shipped_names) {
        gfont font;
        ASSERT_TRUE(font.load(from_utf8(std::string(MW_FONT_FOLDER) + "/" + name + ".gfont"))) << name;
        EXPECT_EQ(font.sizes.size(), ten_sizes.size()) << name;
        for (std::int32_t key : ten_sizes) {
            ASSERT_TRUE(font.sizes.count(key)) << name << " " << key;
            EXPECT_NE(font.sizes.at(key)->glyph('A'), nullptr) << name << " " << key;
            // Code -23 is é, 0xE9 in Latin-1, and stands in for the accented letters.
            EXPECT_NE(font.sizes.at(key)->glyph(-23), nullptr) << name << " é at " << key;
            for (const auto& t : typographic)
                EXPECT_NE(font.sizes.at(key)->glyph(t.byte - 256), nullptr)
                    << name << " U+" << std::hex << int(t.character) << " at " << std::dec << key;
        }
        // The same six letters as above are held to looser limits at size 72, since these
        // typefaces differ more in width.
        const std::int32_t width = measure_text(L"Sample", font.size_near(72)).right;
        EXPECT_GT(width, 100) << name;
        EXPECT_LT(width, 400) << name;
    }
}

// Captions as typed, the glyph codes that draw them, and where their ink must reach.
TEST(shipped_fonts, captions_draw_every_character_the_fonts_hold)
{
    const struct {
        std::wstring text;
        // Literals are split after some escapes, as in "\x97" "CD", because C and D would
        // otherwise be read as further hex digits of the same character.
        std::string bytes;   // Windows-1252; characters it cannot hold are left out
    } cases[] = {
        {L"Anna\u2019s party", "Anna\x92s party"},
        {L"\u201Cquoted\u201D and \u2018single\u2019", "\x93quoted\x94 and \x91single\x92"},
        {L"\u201EGru\u00DF\u201C", "\x84Gru\xDF\x93"},
        {L"AB\u2014CD", "AB\x97" "CD"},
        {L"1\u20132", "1\x96" "2"},
        {L"a\u20ACb", "a\x80" "b"},
        {L"wait\u2026 \u2122", "wait\x85 \x99"},
        {L"a\u2192b", "ab"},                  // an arrow: outside Windows-1252, left out
        {L"\u0100x\u4E2D\U0001F600y", "xy"},  // Latin Extended, CJK, an emoji
        {L"\u0092z", "z"},                    // a C1 control code is not the quote at 0x92
    };
    for (const char* name : shipped_names) {
        gfont font;
        ASSERT_TRUE(font.load(from_utf8(std::string(MW_FONT_FOLDER) + "/" + name + ".gfont"))) << name;
        const gfont_size& size = *font.size_near(36);
        for (const auto& c : cases) {
            const std::string label = std::string(name) + " " + ::testing::PrintToString(c.text);
            std::int32_t advances = 0, last_pen = 0;
            const gfont_glyph* last = nullptr;
            for (char byte : c.bytes) {
                // The cast gives the signed glyph code: byte 0x92 becomes -110.
                last = size.glyph(static_cast<std::int8_t>(byte));
                ASSERT_NE(last, nullptr) << label << " byte " << int(static_cast<unsigned char>(byte));
                // Remembers where the pen stands before the last glyph. With advances of 10 and
                // 12, last_pen ends at 10 and advances at 22.
                last_pen = advances;
                advances += last->advance;
            }
            const text_extent extent = measure_text(c.text, &size);
            // The measured width is the plain sum of the advances, so there is no kerning and a
            // character that was left out takes no room.
            EXPECT_EQ(extent.right, advances) << label;

            // The last character is drawn: ink reaches into its glyph's columns.
            const std::int32_t width = extent.right + 2 * 36, height = extent.bottom;
            // The canvas is 72 pixels wider than the text, so ink that runs too far right is seen
            // by the last check and not cut off at the edge.
            std::vector<std::uint32_t> words(std::size_t(width) * height, 0xFF000000u);
            pixel_surface surface{words.data(), width, height};
            draw_text(c.text, &size, surface, 0, 0, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
            // Stays -1 when nothing was drawn; otherwise it ends as the largest column with a
            // pixel that is no longer black.
            std::int32_t rightmost_ink = -1;
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x)
                    if (words[std::size_t(y) * width + x] != 0xFF000000u)
                        rightmost_ink = std::max(rightmost_ink, x);
            // With last_pen 40, x_offset 1 and width 12, the last ink must lie in columns 41 to
            // 52. Further left the last character is missing, further right something was drawn
            // beyond it.
            EXPECT_GE(rightmost_ink, last_pen + last->x_offset) << label;
            EXPECT_LT(rightmost_ink, last_pen + last->x_offset + last->width) << label;
        }
    }
}

} // namespace
} // namespace quorvel

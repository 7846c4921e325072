/*
 * Checks a single image block from loading through placing, dragging and drawing. Loading sets the
 * picture, a centred placement and a cache resampled to that placement's size. A new placement
 * resamples the cache at once, while a drag moves the edges and leaves the cache stale until
 * end_resize. That difference decides the drawing: a current cache is drawn through the mask, a
 * stale one is stretched without it. The fixture writes solid bitmaps to a temporary folder, and
 * expected sides are worked out in the same mix of float and double as the block's own rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "element_fixtures.h"
#include "elements/image_block.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::solid_bmp;
using testing::temp_folder;
using testing::test_surface;
using testing::write_bytes;

class image_block_test : public ::testing::Test {
protected:
    std::wstring picture_file(std::int32_t w, std::int32_t h, std::uint32_t rgb = 0x336699)
    {
        // The name holds the size but not the colour, so two pictures of one size in the same test
        // would share a file.
        const std::string name = "p" + std::to_string(w) + "x" + std::to_string(h) + ".bmp";
        write_bytes(folder.file(name), solid_bmp(w, h, rgb));
        return folder.wfile(name);
    }

    temp_folder folder;
};

// The fields run left, right, top, bottom, whereas set_placement takes left, top, right, bottom;
// keep this in mind when copying numbers between the two.
struct placement {
    std::int32_t left, right, top, bottom;
};

void expect_placement(const image_block& b, const placement& p)
{
    EXPECT_EQ(b.left(), p.left);
    EXPECT_EQ(b.right(), p.right);
    EXPECT_EQ(b.top(), p.top);
    EXPECT_EQ(b.bottom(), p.bottom);
}

// The reduced side of a picture over 800 pixels, as the placement rule forms it.
std::int32_t reduced_side(std::int32_t side, std::int32_t longer)
{
    // The ratio is narrowed to float before the product is formed in double and truncated. Keeping
    // it in double could change a result that lies next to a whole number.
    const float ratio = static_cast<float>(800.0 / longer);
    return static_cast<std::int32_t>(static_cast<double>(ratio) * side);
}

TEST(image_block_fields, start_with_their_initial_values)
{
    image_block b;
    EXPECT_EQ(b.file(), L"");
    expect_placement(b, {0, 0, 0, 0});
    EXPECT_EQ(b.mask_type(), mask_kind::radial);
    EXPECT_EQ(b.mask_scale(), 4);
    EXPECT_EQ(b.distance_scale(), 5);
    EXPECT_TRUE(b.is_visible());
    EXPECT_TRUE(b.cache().empty());
    EXPECT_EQ(b.picture().width(), 0);
    EXPECT_EQ(b.error_text(), L"");
}

TEST_F(image_block_test, load_places_the_picture_centred_and_at_most_800_pixels_long)
{
    struct row {
        std::int32_t w, h, cx, cy;
        placement expected;
    };
    const std::int32_t nw_801 = reduced_side(801, 801);
    ASSERT_EQ(nw_801, 800);
    ASSERT_EQ(reduced_side(600, 1000), 480);
    // 1600 x 1200 is halved to 800 x 600, so the centre (1000, 1000) gives 600..1400 by 700..1300.
    // For 7 x 5 at (10, 10) the halves are 3 and 2, so the block starts at (7, 8) and the odd
    // pixel falls to the right and below.
    const std::vector<row> rows = {
        {1600, 1200, 1000, 1000, {600, 1400, 700, 1300}},
        {600, 1000, 500, 500, {260, 740, 100, 900}},
        {801, 801, 1000, 1000, {1000 - nw_801 / 2, 1000 - nw_801 / 2 + nw_801, 600, 1400}},
        {800, 600, 400, 300, {0, 800, 0, 600}},
        {801, 3, 0, 0, {-400, 400, -1, 1}},     // wide: 3 x 0.998... truncates to 2
        {7, 5, 10, 10, {7, 14, 8, 13}},         // odd halves round toward zero
        // Centred at the int range's ends: the same size, moved inward.
        {7, 5, INT32_MAX, INT32_MIN, {INT32_MAX - 7, INT32_MAX, INT32_MIN, INT32_MIN + 5}},
        {7, 5, INT32_MIN, INT32_MAX, {INT32_MIN, INT32_MIN + 7, INT32_MAX - 5, INT32_MAX}},
        {1600, 1200, INT32_MAX - 1, 0, {INT32_MAX - 800, INT32_MAX, -300, 300}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        image_block b;
        const std::wstring path = picture_file(r.w, r.h);
        ASSERT_TRUE(b.load_file(path, r.cx, r.cy));
        expect_placement(b, r.expected);
        EXPECT_EQ(b.file(), path);
        // The reduction touches just the placement and the cache; the picture keeps its full size,
        // so later resizes can start from the original pixels.
        EXPECT_EQ(b.picture().width(), r.w);
        EXPECT_EQ(b.picture().height(), r.h);
        EXPECT_EQ(b.cache().width(), b.width());
        EXPECT_EQ(b.cache().height(), b.height());
    }
}

TEST_F(image_block_test, failed_load_keeps_placement_cache_and_file_and_empties_the_picture)
{
    image_block b;
    const std::wstring good = picture_file(10, 6);
    ASSERT_TRUE(b.load_file(good, 50, 50));
    // Neither file is ever written, so both loads fail. The second failure starts from a picture
    // that is already empty and must leave the same state.
    for (const std::wstring& bad : {folder.wfile("missing.png"), folder.wfile("notes.txt")}) {
        EXPECT_FALSE(b.load_file(bad, 0, 0));
        expect_placement(b, {45, 55, 47, 53});
        EXPECT_EQ(b.file(), good);
        EXPECT_EQ(b.cache().width(), 10);
        EXPECT_EQ(b.cache().height(), 6);
        EXPECT_EQ(b.picture().width(), 0);
        EXPECT_TRUE(b.picture().empty());
    }
}

TEST_F(image_block_test, a_new_placement_without_a_picture_keeps_the_old_cache)
{
    image_block b;
    ASSERT_TRUE(b.load_file(picture_file(10, 6, 0x102030), 5, 3));
    // The failed load empties the picture but not the cache, so the width edit below has nothing
    // to resample from and the old 10 x 6 pixels must survive it.
    ASSERT_FALSE(b.load_file(folder.wfile("missing.bmp"), 0, 0));
    b.set_placement(b.left(), b.top(), b.left() + 20, b.bottom());  // a width edit after the failed file change
    EXPECT_EQ(b.cache().width(), 10);
    EXPECT_EQ(b.cache().height(), 6);
    EXPECT_EQ(*b.cache().window().at(0, 0) >> 16 & 0xFF, 0x10u);
}

// The cache follows the placement by itself; only a drag leaves it stale until it ends.
TEST_F(image_block_test, the_cache_is_resampled_to_the_placement_size)
{
    image_block b;
    ASSERT_TRUE(b.load_file(picture_file(10, 6), 5, 3));
    b.set_placement(b.left(), b.top(), b.left() + 4, b.top() + 3);
    EXPECT_EQ(b.cache().width(), 4);
    EXPECT_EQ(b.cache().height(), 3);
    EXPECT_TRUE(b.cache_is_current());

    b.drag_handle(b.left() + 16, b.top() + 12, false, block_handle::bottom_right);
    EXPECT_FALSE(b.cache_is_current());
    b.end_resize();
    EXPECT_EQ(b.cache().width(), 16);
    EXPECT_EQ(b.cache().height(), 12);
    EXPECT_TRUE(b.cache_is_current());
}

// One copy of a picture: at its own size the block draws from the picture's words, and
// resampling it to other sizes and back leaves those words, and whoever shares them, as
// they were.
TEST_F(image_block_test, at_its_own_size_the_cache_is_the_picture_and_resizing_leaves_it_alone)
{
    const std::wstring path = folder.wfile("noise.png");
    {
        // The words vary from pixel to pixel, so a shifted or resampled copy would show. The inner
        // scope destroys this image before the file is loaded, so the sharing checked below arises
        // between the two loads.
        image noise;
        ASSERT_TRUE(noise.create(9, 7));
        for (std::uint32_t i = 0; i < 9 * 7; ++i)
            noise.mutable_words()[i] = (i * 2654435761u) | 0xFF000000u;
        ASSERT_TRUE(noise.save(path));
    }
    image same_file;
    ASSERT_TRUE(same_file.load(path));
    // This is a real copy of the words, so a later write into the shared ones would be noticed at
    // the end.
    const std::vector<std::uint32_t> before(same_file.words(), same_file.words() + 9 * 7);

    image_block b;
    ASSERT_TRUE(b.load_file(path, 20, 20));
    ASSERT_EQ(b.width(), 9);
    EXPECT_TRUE(b.picture().shares_words_with(same_file));
    // This compares pointers, not pixels: at its own size the cache must look straight into the
    // picture's words.
    EXPECT_EQ(b.cache().window().words, same_file.words());

    // A fresh surface with the same background is used for every drawing, so two results can be
    // compared word for word. At offset 8 the 9 x 7 block covers 8..17 by 9..16 and fits whole.
    const auto drawn = [&b] {
        test_surface s(24, 24, 0xFF000000u);
        b.draw(s.view, 8, 8);
        return s.words;
    };
    const std::vector<std::uint32_t> at_own_size = drawn();
    // Draws after a new placement, after a drag and after the resize ends. A drag moves the edges
    // only when both sides come out at 8 pixels or more, as when 14 x 11 is dragged to 18 x 14.
    const auto resized = [&](std::int32_t w, std::int32_t h) {
        b.set_placement(b.left(), b.top(), b.left() + w, b.top() + h);
        drawn();
        b.drag_handle(b.left() + w + 4, b.top() + h + 3, false, block_handle::bottom_right);
        drawn();
        b.end_resize();
        drawn();
    };
    resized(5, 4);
    resized(14, 11);
    resized(9, 1);
    b.set_placement(b.left(), b.top(), b.left() + 9, b.top() + 7);
    EXPECT_EQ(drawn(), at_own_size);
    EXPECT_EQ(b.cache().window().words, same_file.words());
    EXPECT_TRUE(b.picture().shares_words_with(same_file));
    EXPECT_EQ(std::vector<std::uint32_t>(same_file.words(), same_file.words() + 9 * 7), before);
}

TEST(image_block_handles, hit_handle_bands_and_precedence)
{
    struct row {
        std::int32_t left, right, top, bottom, x, y;
        block_handle expected;
    };
    // An edge is hit within 5 pixels of its line while the other coordinate stays inside the
    // block's span, and a corner needs both of its edges hit. The point (96, 46) is 4 pixels from
    // the left and top lines, but 46 lies outside 50..150 and 96 outside 100..200, so neither edge
    // counts.
    const std::vector<row> rows = {
        {100, 200, 50, 150, 100, 50, block_handle::top_left},    // exactly the top-left corner
        {100, 200, 50, 150, 200, 50, block_handle::top_right},
        {100, 200, 50, 150, 100, 150, block_handle::bottom_left},
        {100, 200, 50, 150, 200, 150, block_handle::bottom_right},
        {100, 200, 50, 150, 95, 100, block_handle::left},    // 5 pixels off still hits
        {100, 200, 50, 150, 94, 100, block_handle::none},    // 6 pixels off does not
        {100, 200, 50, 150, 105, 100, block_handle::left},
        {100, 200, 50, 150, 205, 100, block_handle::right},
        {100, 200, 50, 150, 206, 100, block_handle::none},
        {100, 200, 50, 150, 150, 45, block_handle::top},
        {100, 200, 50, 150, 150, 155, block_handle::bottom},
        {100, 200, 50, 150, 150, 156, block_handle::none},
        {100, 200, 50, 150, 150, 100, block_handle::none},   // the middle is no handle
        {100, 200, 50, 150, 100, 155, block_handle::bottom},   // below the left edge's span: only the bottom band
        {100, 200, 50, 150, 100, 160, block_handle::none},
        {100, 200, 50, 150, 96, 46, block_handle::none},     // diagonal outside both spans
        {0, 6, 0, 100, 3, 50, block_handle::right},           // narrow block: right outranks left
        {0, 100, 0, 6, 50, 3, block_handle::bottom},           // low block: bottom outranks top
        {0, 6, 0, 6, 3, 3, block_handle::top_left},              // all four: the top-left corner comes first
        {0, 6, 0, 100, 3, 2, block_handle::top_left},            // left, right and top: the left corner first
        {0, 100, 0, 6, 98, 3, block_handle::top_right},           // right, top and bottom: top-right before bottom-right
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const row& r = rows[i];
        image_block b;
        b.set_placement(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(b.hit_handle(r.x, r.y), r.expected) << "row " << i;
    }
}

// ⌊q × other + 0.5⌋ with q = side ÷ own as a single-precision float.
std::int32_t kept_side(std::int32_t side, std::int32_t own, std::int32_t other)
{
    // The narrowing to float can change the answer. 22 / 400 is 0.055, slightly less in single
    // precision, so times 300 plus 0.5 falls just short of 17 and truncates to 16.
    const float q = static_cast<float>(static_cast<double>(side) / own);
    return static_cast<std::int32_t>(static_cast<double>(q) * other + 0.5);
}

TEST_F(image_block_test, drag_handle_moves_edges_and_keeps_proportions)
{
    // A 400 x 300 picture at its own size on 0..400 x 0..300.
    const std::wstring path = picture_file(400, 300);
    struct row {
        block_handle handle;
        std::int32_t x, y;
        bool keep;
        placement expected;
    };
    // With proportions kept, a side handle sets its own side and derives the other: left at 100
    // leaves a width of 300 and a height of 225. Corners derive the height from the width and hold
    // the opposite corner still, so top_left at 100 puts the top at 300 - 225 = 75. The 8-pixel
    // limit tests the pointer's sides, not the derived one: a width of 8 is accepted with a height
    // of 6. Values outside the known handles move nothing.
    const std::vector<row> rows = {
        {block_handle::right, 7, 999, false, {0, 400, 0, 300}},      // 7 pixels wide: refused
        {block_handle::right, 8, 999, false, {0, 8, 0, 300}},
        {block_handle::right, 200, 0, true, {0, 200, 0, 150}},
        {block_handle::right, 8, 0, true, {0, 8, 0, kept_side(8, 400, 300)}},
        {block_handle::right, 22, 0, true, {0, 22, 0, kept_side(22, 400, 300)}},
        {block_handle::left, 393, 0, false, {0, 400, 0, 300}},
        {block_handle::left, 392, 0, false, {392, 400, 0, 300}},
        {block_handle::left, 100, 0, true, {100, 400, 0, 225}},
        {block_handle::top, 0, 293, false, {0, 400, 0, 300}},
        {block_handle::top, 0, 292, false, {0, 400, 292, 300}},
        {block_handle::top, 0, 150, true, {0, 200, 150, 300}},
        {block_handle::bottom, 0, 7, false, {0, 400, 0, 300}},
        {block_handle::bottom, 0, 8, false, {0, 400, 0, 8}},
        {block_handle::bottom, 0, 150, true, {0, 200, 0, 150}},
        {block_handle::top_left, 100, 50, false, {100, 400, 50, 300}},
        {block_handle::top_left, 100, 50, true, {100, 400, 75, 300}},
        {block_handle::top_left, 100, 295, true, {0, 400, 0, 300}},     // the pointer's Y still takes part in the test
        {block_handle::top_left, 395, 50, true, {0, 400, 0, 300}},
        {block_handle::top_right, 300, 200, false, {0, 300, 200, 300}},
        {block_handle::top_right, 300, 200, true, {0, 300, 75, 300}},
        {block_handle::top_right, 7, 200, true, {0, 400, 0, 300}},
        {block_handle::bottom_left, 100, 200, false, {100, 400, 0, 200}},
        {block_handle::bottom_left, 100, 200, true, {100, 400, 0, 225}},
        {block_handle::bottom_left, 100, 7, true, {0, 400, 0, 300}},
        {block_handle::bottom_right, 200, 100, false, {0, 200, 0, 100}},
        {block_handle::bottom_right, 200, 100, true, {0, 200, 0, 150}},
        {block_handle::bottom_right, 200, 7, false, {0, 400, 0, 300}},
        {block_handle::none, 200, 100, false, {0, 400, 0, 300}},
        {static_cast<block_handle>(9), 200, 100, true, {0, 400, 0, 300}},
        {static_cast<block_handle>(-1), 200, 100, true, {0, 400, 0, 300}},
    };
    ASSERT_EQ(kept_side(8, 400, 300), 6);  // single precision: 6.4999999 rather than 6.5
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const row& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        image_block b;
        // A new block is loaded for each row so that no drag builds on the one before; centre
        // (200, 150) puts it at 0..400 by 0..300.
        ASSERT_TRUE(b.load_file(path, 200, 150));
        b.drag_handle(r.x, r.y, r.keep, r.handle);
        expect_placement(b, r.expected);
        EXPECT_EQ(b.cache().width(), 400);  // never rebuilt while dragging
    }
}

TEST_F(image_block_test, drag_with_keep_aspect_rounds_a_half_up)
{
    image_block b;
    ASSERT_TRUE(b.load_file(picture_file(4, 2), 2, 1));
    expect_placement(b, {0, 4, 0, 2});
    b.drag_handle(9, 0, true, block_handle::right);  // 9 / 4 = 2.25, times 2 is 4.5
    // 2.25 is exact in single precision, so this is a true half: 4.5 + 0.5 gives 5.
    expect_placement(b, {0, 9, 0, 5});
}

TEST(image_block_handles, keep_aspect_without_a_picture_drags_freely)
{
    image_block b;
    b.set_placement(0, 0, 100, 50);
    // Without a picture there are no proportions to keep, so the flag is ignored and the height
    // stays 50. The next drag carries on from this placement.
    b.drag_handle(60, 0, true, block_handle::right);
    expect_placement(b, {0, 60, 0, 50});
    b.drag_handle(30, 20, true, block_handle::top_left);
    expect_placement(b, {30, 60, 20, 50});
}

TEST(image_block_frame, three_rings_on_exact_lines)
{
    image_block b;
    // Less the view offset of 100, this is 6..12 by 5..10. Both end lines are drawn, so the inner
    // ring is 7 pixels wide, not 6, and the outer rings lie 2 and 4 pixels further out.
    b.set_placement(106, 105, 112, 110);
    test_surface s(20, 18, 0xFF000000u);
    b.draw_selection_frame(s.view, 100, 100);

    // The placement 6..12 x 5..10 on the surface: rings of 7x6, 11x10 and 15x14 pixels.
    EXPECT_EQ(s.count(0xFF4040FAu), 2u * 7 + 2 * 6 - 4);
    // The four corners belong to a row and a column alike, so they are taken off once: 22 + 20 - 4
    // = 38.
    EXPECT_EQ(s.count(0xFF8080FAu), 2u * 11 + 2 * 10 - 4);
    EXPECT_EQ(s.count(0xFFC0C0FAu), 2u * 15 + 2 * 14 - 4);
    struct probe {
        std::int32_t x, y;
        std::uint32_t word;
    };
    // The background probes sit in the gaps as well: (5, 5) between the first and second rings,
    // (3, 7) between the second and third, (9, 7) inside and (17, 15) beyond them.
    for (const probe& p : {probe{6, 5, 0xFF4040FAu}, probe{12, 10, 0xFF4040FAu}, probe{12, 7, 0xFF4040FAu},
                           probe{9, 10, 0xFF4040FAu}, probe{4, 3, 0xFF8080FAu}, probe{14, 12, 0xFF8080FAu},
                           probe{2, 1, 0xFFC0C0FAu}, probe{16, 14, 0xFFC0C0FAu}, probe{2, 14, 0xFFC0C0FAu},
                           probe{5, 5, 0xFF000000u}, probe{9, 7, 0xFF000000u}, probe{3, 7, 0xFF000000u},
                           probe{17, 15, 0xFF000000u}}) {
        EXPECT_EQ(s.at(p.x, p.y), p.word) << p.x << "," << p.y;
    }
}

TEST(image_block_frame, is_clipped_to_the_surface)
{
    image_block b;
    b.set_placement(-3, 2, 6, 40);
    // Guard words before and after the surface catch any stray write.
    std::vector<std::uint32_t> words(10 + 8 * 8 + 10, 0x12345678u);
    pixel_surface s{words.data() + 10, 8, 8};
    for (std::int32_t i = 0; i < 64; ++i)
        s.pixels[i] = 0;
    b.draw_selection_frame(s, 0, 0);
    // One pass checks both guards, the ten words before the surface and the ten after its 64
    // pixels.
    for (std::int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(words[i], 0x12345678u);
        EXPECT_EQ(words[10 + 64 + i], 0x12345678u);
    }
    EXPECT_EQ(s.pixels[6 + 8 * 2], 0xFF4040FAu);   // top-right corner of the placement
    EXPECT_EQ(s.pixels[0 + 8 * 2], 0xFF4040FAu);   // top edge enters from the left
    EXPECT_EQ(s.pixels[1 + 8 * 0], 0xFF8080FAu);   // offset 2 top row, column 1 (left - 2 = -5 is off)
    EXPECT_EQ(s.pixels[6 + 8 * 7], 0xFF4040FAu);   // right edge runs down past the surface
}

TEST_F(image_block_test, current_cache_is_masked_stale_cache_is_stretched_unmasked)
{
    image_block b;
    ASSERT_TRUE(b.load_file(picture_file(4, 4, 0x204060), 2, 2));
    const std::uint32_t background = 0xFF000000u;

    // Radial mask at its own size: the corners (distance 2.83 from the centre (2, 2), half
    // size 2) keep the background.
    test_surface masked(8, 8, background);
    // The offset of -1 moves the block to 1..5 on the surface, leaving a background border where
    // drawing outside the block would show. The block's centre (2, 2) lands on (3, 3).
    b.draw(masked.view, -1, -1);
    EXPECT_EQ(masked.at(1, 1), background);
    EXPECT_EQ(masked.at(3, 3), 0xFF204060u);   // the centre pixel is opaque
    EXPECT_EQ(masked.at(0, 0), background);

    // Dragged wider: every pixel of the 8 x 4 rectangle is drawn stretched, corners
    // included, with the cache's own alpha.
    b.drag_handle(b.left() + 8, b.top(), false, block_handle::right);
    test_surface stretched(10, 6, background);
    b.draw(stretched.view, -1, -1);
    // The alpha is read from the cache rather than written out, so the check does not depend on
    // what alpha the loaded words carry.
    const std::uint32_t alpha = *b.cache().window().at(0, 0) >> 24;
    const std::uint32_t word = alpha << 24 | 0x204060u;
    for (std::int32_t y = 1; y <= 4; ++y)
        for (std::int32_t x = 1; x <= 8; ++x)
            EXPECT_EQ(stretched.at(x, y), word) << x << "," << y;
    EXPECT_EQ(stretched.at(0, 0), background);
    EXPECT_EQ(stretched.at(9, 5), background);
    EXPECT_EQ(stretched.count(word), 32u);
}

TEST_F(image_block_test, mask_type_none_copies_the_cache_at_the_view_offset)
{
    image_block b;
    ASSERT_TRUE(b.load_file(picture_file(3, 2, 0xA0B0C0), 11, 21));  // placement 10..13 x 20..22
    b.set_mask_type(mask_kind::none);
    test_surface s(6, 5, 0xFF000000u);
    // The placement starts at 10 - 9 = 1 and 20 - 19 = 1, so its six pixels span 1..3 by 1..2. (3,
    // 2) is the last of them and (4, 2) the first one past the right edge.
    b.draw(s.view, 9, 19);
    EXPECT_EQ(s.count(0xFFA0B0C0u), 6u);
    EXPECT_EQ(s.at(1, 1), 0xFFA0B0C0u);
    EXPECT_EQ(s.at(3, 2), 0xFFA0B0C0u);
    EXPECT_EQ(s.at(4, 2), 0xFF000000u);
}

TEST(image_block_drawing, an_empty_block_draws_nothing)
{
    image_block b;
    test_surface s(4, 4, 0xFF112233u);
    b.draw(s.view, 0, 0);
    // A placement with an area is still not enough to draw: with no picture the cache stays empty.
    b.set_placement(0, 0, 3, 3);
    b.draw(s.view, 0, 0);
    EXPECT_EQ(s.count(0xFF112233u), 16u);
}

} // namespace
} // namespace quorvel

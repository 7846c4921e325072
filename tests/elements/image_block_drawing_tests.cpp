// Image blocks drawn through caches bounded by the surface against the way they were drawn
// before (the whole placement resampled, masked or stretched): the same words on the surface,
// current and stale caches alike, scrolled across, partly and wholly off the surface.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "elements/image_block.h"
#include "support/reference_drawing.h"

namespace quorvel {
namespace {

using testing::byte_cache;

class drawing_case {
public:
    explicit drawing_case(unsigned seed) : random_(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    image picture(int w, int h)
    {
        image result;
        EXPECT_TRUE(result.create(w, h));
        std::uint32_t* words = result.mutable_words();
        for (int i = 0; i < w * h; ++i)
            words[i] = std::uint32_t(random_());
        return result;
    }

    std::vector<std::uint32_t> surface(int sw, int sh)
    {
        std::vector<std::uint32_t> words(std::size_t(sw) * std::size_t(sh));
        for (std::uint32_t& word : words)
            word = std::uint32_t(random_()) | 0xFF000000u;
        return words;
    }

private:
    std::mt19937 random_;
};

// Draws the block at every offset, in the order given, and compares each surface with the
// old path's.
void expect_drawn_as_before(drawing_case& random, const image_block& block, const image& picture,
                            std::int32_t cache_w, std::int32_t cache_h, int sw, int sh,
                            const std::vector<std::pair<int, int>>& offsets)
{
    const byte_cache old_cache = testing::reference_resample(picture, cache_w, cache_h);
    const bool current = cache_w == block.width() && cache_h == block.height();
    for (auto [xoff, yoff] : offsets) {
        std::vector<std::uint32_t> expected = random.surface(sw, sh), actual = expected;
        const std::int32_t x0 = block.left() - xoff, y0 = block.top() - yoff;
        if (current)
            testing::reference_blend(old_cache, expected, sw, sh, x0, y0, mask_number(block.mask_type()), block.mask_scale(),
                                     block.distance_scale());
        else
            testing::reference_stretch(old_cache, expected, sw, sh, x0, y0, block.width(), block.height());
        pixel_surface target{actual.data(), sw, sh};
        block.draw(target, xoff, yoff);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(actual[i], expected[i]) << (current ? "masked" : "stretched") << " picture "
                                              << picture.width() << "x" << picture.height() << " cache " << cache_w
                                              << "x" << cache_h << " placement " << block.width() << "x"
                                              << block.height() << " at " << x0 << "," << y0 << " on " << sw << "x"
                                              << sh << ", pixel " << i % std::size_t(sw) << "," << i / std::size_t(sw);
    }
}

TEST(image_block_drawing, the_same_words_as_the_whole_placement_gave)
{
    drawing_case random(8675309u);
    for (int round = 0; round < 400; ++round) {
        const int iw = random.between(1, 50), ih = random.between(1, 50);
        const image picture = random.picture(iw, ih);
        image_block block;
        block.set_picture(picture);
        block.set_mask_type(mask_of_number(random.between(0, 3)));
        block.set_mask_scale(random.between(0, 6));
        block.set_distance_scale(random.between(0, 8));
        // The cache's size: the picture's own (its words used as they are) or another.
        const bool own = random.between(0, 2) == 0;
        const int cache_w = own ? iw : random.between(1, 160), cache_h = own ? ih : random.between(1, 160);
        const int left = random.between(-60, 60), top = random.between(-60, 60);
        block.set_placement(left, top, left + cache_w, top + cache_h);
        // Half the time the block is resized after (a drag to under 8 pixels is refused),
        // once drawn through a small surface at its own size: the cache goes stale holding
        // only a part.
        if (random.between(0, 1)) {
            std::vector<std::uint32_t> seen = random.surface(20, 20);
            pixel_surface view{seen.data(), 20, 20};
            block.draw(view, random.between(-80, 80), random.between(-80, 80));
            const int w = random.between(1, 200), h = random.between(1, 200);
            block.drag_handle(left + w, top + h, false, block_handle::bottom_right);
        }
        const int sw = random.between(1, 90), sh = random.between(1, 90);
        // Scrolled across the block, back and forth.
        std::vector<std::pair<int, int>> offsets;
        for (int i = 0; i < 4; ++i)
            offsets.push_back({random.between(-120, 120), random.between(-120, 120)});
        offsets.push_back(offsets.front());
        expect_drawn_as_before(random, block, picture, cache_w, cache_h, sw, sh, offsets);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Placements much larger than the surface: only the part on it is resampled, and scrolling
// by a little reuses it.
TEST(image_block_drawing, large_placements_seen_through_a_small_surface)
{
    drawing_case random(2718u);
    const image picture = random.picture(37, 23);
    for (int mask = 0; mask <= 3; ++mask) {
        image_block block;
        block.set_picture(picture);
        block.set_mask_type(mask_of_number(mask));
        block.set_placement(-500, -300, 1700, 1100);
        expect_drawn_as_before(random, block, picture, 2200, 1400, 64, 48,
                               {{0, 0}, {10, 5}, {-40, 30}, {600, 400}, {1600, 1000}, {610, 395}});
        if (::testing::Test::HasFatalFailure())
            return;
        // What is held stays near the surface's size, not the placement's.
        const pixel_area held = block.cache().held();
        EXPECT_LE(std::int64_t(held.x1 - held.x0) * (held.y1 - held.y0), 4 * 64 * 48);
    }
}

// Drawn whole into a large surface, as an export draws it, an enormous placement holds
// little more than the surface's own area.
TEST(image_block_drawing, an_export_holds_about_its_own_area)
{
    drawing_case random(161803u);
    image_block block;
    block.set_picture(random.picture(31, 17));
    block.set_placement(-1000000, -700000, 2000000000, 1500000000);
    const int sw = 3000, sh = 2000;
    std::vector<std::uint32_t> words = random.surface(sw, sh);
    pixel_surface target{words.data(), sw, sh};
    block.draw(target, 0, 0);
    const pixel_area held = block.cache().held();
    EXPECT_GE(std::int64_t(held.x1 - held.x0) * (held.y1 - held.y0), std::int64_t(sw) * sh);
    EXPECT_LE(std::int64_t(held.x1 - held.x0) * (held.y1 - held.y0), std::int64_t(sw + 512) * (sh + 512));
}

} // namespace
} // namespace quorvel

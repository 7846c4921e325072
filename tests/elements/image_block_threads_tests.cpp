// An export draws the board's pictures on its own thread while the window may repaint them.
// Drawing whole must never touch the screen's cache, which the window's draws refill as they
// go; run under the sanitizer build, a shared cache shows as a use after free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "elements/image_block.h"

namespace quorvel {
namespace {

TEST(image_block_threads, an_export_drawing_whole_meets_window_draws_that_refill_the_cache)
{
    std::mt19937 random(2718u);
    image picture;
    ASSERT_TRUE(picture.create(300, 200));
    for (int i = 0; i < 300 * 200; ++i)
        picture.mutable_words()[i] = std::uint32_t(random());
    image_block block;
    image_settings placed;
    placed.right = 451;  // resized, so every draw resamples the part it needs
    placed.bottom = 307;
    placed.mask_type = mask_kind::radial;
    block.apply(placed);
    block.set_picture(picture);

    // Both threads draw small surfaces here and there, so that a shared cache would be
    // resampled for another part on nearly every draw, under the other thread's reads.
    constexpr std::int32_t sw = 64, sh = 48, places = 24;
    auto offset = [](int n) { return std::pair<std::int32_t, std::int32_t>{n * 97 % 400, n * 53 % 260}; };
    auto exported = [&](int n) {
        std::vector<std::uint32_t> words(std::size_t(sw) * sh, 0xFF102030u);
        pixel_surface surface{words.data(), sw, sh};
        EXPECT_TRUE(block.draw_whole(surface, offset(n).first, offset(n).second));
        return words;
    };
    std::vector<std::vector<std::uint32_t>> expected;
    for (int n = 0; n < places; ++n)
        expected.push_back(exported(n));

    std::atomic<bool> done{false};
    int differing = 0;
    std::thread exporter([&] {
        for (int round = 0; round < 20; ++round)
            for (int n = 0; n < places; ++n)
                differing += exported(n) != expected[std::size_t(n)];
        done = true;
    });
    std::vector<std::uint32_t> small(std::size_t(sw) * sh);
    for (int n = 0; !done; ++n) {
        pixel_surface surface{small.data(), sw, sh};
        block.draw(surface, offset(n + 7).first, offset(n + 7).second);
    }
    exporter.join();
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace quorvel

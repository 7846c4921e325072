// An export draws the board's pictures on its own thread while the window may repaint them.
// Drawing whole must never touch the screen's cache, which the window's draws refill as they
// go; run under the sanitizer build, a shared cache shows as a use after free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <thread>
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

    constexpr std::int32_t sw = 500, sh = 340;
    auto exported = [&] {
        std::vector<std::uint32_t> words(std::size_t(sw) * sh, 0xFF102030u);
        pixel_surface surface{words.data(), sw, sh};
        EXPECT_TRUE(block.draw_whole(surface, -20, -15));
        return words;
    };
    const std::vector<std::uint32_t> expected = exported();

    std::atomic<bool> done{false};
    int differing = 0;
    std::thread exporter([&] {
        for (int i = 0; i < 12; ++i)
            differing += exported() != expected;
        done = true;
    });
    // The window meanwhile: small surfaces here and there, each resampling another part.
    std::vector<std::uint32_t> small(64 * 48);
    for (int n = 0; !done; ++n) {
        pixel_surface surface{small.data(), 64, 48};
        block.draw(surface, n * 97 % 400, n * 53 % 260);
    }
    exporter.join();
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace quorvel

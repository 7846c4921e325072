/*
 * Checks a bitmap that is bound to a window, filled as 32-bit words and copied to the screen, by
 * reading the window's pixels back. The usual path is bind, write a position-dependent pattern
 * into the pixel array, show, then compare the screen with the same pattern computed again. Other
 * tests follow the surface's state through rebinding, release and refused sizes, where the window
 * pointer is kept but size and pixels are cleared. The last test shows a surface on a window that
 * is not on screen and checks only that its state survives.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include "canvas/window_surface.h"
#include "support/painted_panel_fixture.h"
#include "support/screen_readback.h"

namespace quorvel {
namespace {

using testing::read_window;
using testing::rgb_at;

// A word per pixel whose three channels differ from each other and from the
// neighbours, so a swapped channel, a shifted row or a flipped image shows.
std::uint32_t pattern_word(int x, int y, std::uint32_t alpha)
{
    // Masking with 0xFF wraps each channel: at x = 35 red is 35 * 7 + 11 = 256, which becomes 0.
    // The multipliers 7 and 13 are odd, so red repeats only after 256 columns and green after 256
    // rows. Pixel (0, 0) with alpha 0xFF is 0xFF0B0365.
    const std::uint32_t red = (x * 7 + 11) & 0xFF;
    const std::uint32_t green = (y * 13 + 3) & 0xFF;
    const std::uint32_t blue = (x * 3 + y * 5 + 101) & 0xFF;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

void fill_pattern(window_surface& surface, std::uint32_t alpha)
{
    // Rows follow each other without padding, so the surface's own width is the stride. A released
    // surface has zero size, and the loops never touch its null pixels.
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            surface.pixels[y * surface.width + x] = pattern_word(x, y, alpha);
}

// Painted only by the surface, like the canvas.
class window_surface_test : public testing::painted_panel_fixture {
protected:
    window_surface_test() : painted_panel_fixture("surface", wxSize(320, 260)) {}

    // Every pixel of the width x height corner on screen holds the pattern's colour.
    void expect_pattern_on_screen(int width, int height)
    {
        const wxImage shown = read_window(window, width, height);
        ASSERT_TRUE(shown.IsOk());
        int wrong = 0;
        // Every mismatch is counted but only the first five are printed, so a wholly wrong picture
        // does not flood the log. The mask drops alpha, which the screen does not hold.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (rgb_at(shown, x, y) != (pattern_word(x, y, 0) & 0xFFFFFF) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << rgb_at(shown, x, y)
                                  << ", wanted " << (pattern_word(x, y, 0) & 0xFFFFFF);
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(window_surface_test, starts_released)
{
    window_surface surface;
    EXPECT_EQ(surface.window, nullptr);
    EXPECT_EQ(surface.width, 0);
    EXPECT_EQ(surface.height, 0);
    EXPECT_EQ(surface.pixels, nullptr);
    surface.show();  // nothing to show and nowhere to show it
}

TEST_F(window_surface_test, bind_makes_a_zeroed_top_down_bitmap)
{
    window_surface surface;
    ASSERT_TRUE(surface.bind(window, 120, 90));
    EXPECT_EQ(surface.window, window);
    EXPECT_EQ(surface.width, 120);
    EXPECT_EQ(surface.height, 90);
    ASSERT_NE(surface.pixels, nullptr);
    for (int i = 0; i < 120 * 90; ++i)
        ASSERT_EQ(surface.pixels[i], 0u) << "word " << i;

    // The view shares the surface's pixel memory rather than copying it.
    const pixel_surface view = surface.as_pixel_surface();
    EXPECT_EQ(view.pixels, surface.pixels);
    EXPECT_EQ(view.width, 120);
    EXPECT_EQ(view.height, 90);
}

TEST_F(window_surface_test, show_puts_the_words_on_screen_in_aarrggbb_order)
{
    // Alpha plays no part on screen: opaque and fully transparent words alike.
    for (const std::uint32_t alpha : {0xFFu, 0x00u}) {
        window_surface surface;
        ASSERT_TRUE(surface.bind(window, 96, 64));
        fill_pattern(surface, alpha);
        surface.show();
        SCOPED_TRACE(alpha);
        expect_pattern_on_screen(96, 64);
    }
}

TEST_F(window_surface_test, known_words_land_on_known_pixels)
{
    window_surface surface;
    ASSERT_TRUE(surface.bind(window, 4, 2));
    const std::uint32_t words[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456,
                                    0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFFC8C8C8};
    for (int i = 0; i < 8; ++i)
        surface.pixels[i] = words[i];
    surface.show();
    const wxImage shown = read_window(window, 4, 2);
    // Word i belongs at column i % 4, row i / 4: word 5, black, must appear at (1, 1). A bottom-up
    // bitmap would put it in row 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rgb_at(shown, i % 4, i / 4), words[i] & 0xFFFFFF) << "word " << i;
}

TEST_F(window_surface_test, rebinding_gives_a_fresh_bitmap_of_the_new_size)
{
    window_surface surface;
    ASSERT_TRUE(surface.bind(window, 40, 30));
    fill_pattern(surface, 0xFF);
    ASSERT_TRUE(surface.bind(window, 150, 110));
    EXPECT_EQ(surface.width, 150);
    EXPECT_EQ(surface.height, 110);
    // The earlier fill left no zero words, since its alpha was 0xFF, so any content carried over
    // from the old bitmap would fail here.
    for (int i = 0; i < 150 * 110; ++i)
        ASSERT_EQ(surface.pixels[i], 0u) << "word " << i;
    const pixel_surface view = surface.as_pixel_surface();
    EXPECT_EQ(view.width, 150);
    EXPECT_EQ(view.height, 110);

    fill_pattern(surface, 0xFF);
    surface.show();
    expect_pattern_on_screen(150, 110);
}

TEST_F(window_surface_test, release_drops_the_bitmap_and_keeps_the_window)
{
    window_surface surface;
    ASSERT_TRUE(surface.bind(window, 50, 40));
    fill_pattern(surface, 0xFF);
    surface.show();
    surface.release();
    EXPECT_EQ(surface.window, window);
    EXPECT_EQ(surface.width, 0);
    EXPECT_EQ(surface.height, 0);
    EXPECT_EQ(surface.pixels, nullptr);
    const pixel_surface view = surface.as_pixel_surface();
    EXPECT_EQ(view.pixels, nullptr);
    EXPECT_EQ(view.width, 0);
    EXPECT_EQ(view.height, 0);

    // Showing a released surface leaves the last picture alone.
    surface.show();
    expect_pattern_on_screen(50, 40);

    // make after release uses the remembered window.
    ASSERT_TRUE(surface.make(20, 10));
    EXPECT_EQ(surface.window, window);
}

TEST_F(window_surface_test, impossible_sizes_leave_no_bitmap)
{
    // Besides zero and negative sides, two sizes overflow a 32-bit signed product: 100000 * 100000
    // is 10,000,000,000 pixels, and 2147483647 * 2 is 4,294,967,294.
    const std::vector<std::pair<int, int>> sizes = {
        {0, 10}, {10, 0}, {-5, 10}, {10, -5}, {0, 0}, {100000, 100000}, {2147483647, 2}};
    for (const auto& [width, height] : sizes) {
        window_surface surface;
        // A valid bitmap comes first, so the refused bind must also clear the old size and
        // pointer, not merely leave a fresh surface untouched.
        ASSERT_TRUE(surface.bind(window, 8, 8));
        EXPECT_FALSE(surface.bind(window, width, height)) << width << " x " << height;
        EXPECT_EQ(surface.window, window);
        EXPECT_EQ(surface.width, 0);
        EXPECT_EQ(surface.height, 0);
        EXPECT_EQ(surface.pixels, nullptr);
        surface.show();
    }
}

TEST_F(window_surface_test, a_bitmap_larger_than_the_window_is_clipped_to_it)
{
    window_surface surface;
    const wxSize client = window->GetClientSize();
    ASSERT_TRUE(surface.bind(window, client.GetWidth() + 200, client.GetHeight() + 200));
    fill_pattern(surface, 0xFF);
    surface.show();
    // The visible corner must match pixel for pixel, which rules out shrinking the bitmap to fit
    // the window.
    expect_pattern_on_screen(client.GetWidth(), client.GetHeight());
}

// The canvas binds and shows its surface before the frame is on screen.
TEST(window_surface_hidden, showing_on_a_window_not_yet_shown_is_harmless)
{
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "hidden", wxPoint(0, 0), wxSize(200, 150));
    auto* target = new wxPanel(hidden, wxID_ANY);
    {
        // The inner scope ends the surface's life before its window is destroyed, since the
        // surface keeps a pointer to that window.
        window_surface surface;
        ASSERT_TRUE(surface.bind(target, 256, 256));
        fill_pattern(surface, 0xFF);
        surface.show();
        EXPECT_EQ(surface.width, 256);
    }
    hidden->Destroy();
    // Destroy only queues a top-level window for deletion, so events are processed here to let
    // that happen before the test ends.
    wxYield();
}

} // namespace
} // namespace quorvel

#include <cstdint>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include "platform/pixel_bitmap.h"
#include "support/painted_panel_fixture.h"
#include "support/screen_readback.h"

namespace quorvel::platform {
namespace {

using quorvel::testing::read_screen;
using quorvel::testing::read_window;
using quorvel::testing::rgb_at;

// A different colour in every channel of every pixel, changing with `frame_number`, so a
// stale frame, a swapped channel or a shifted row shows.
std::uint32_t pattern_word(int x, int y, int frame_number)
{
    const std::uint32_t red = (x * 7 + frame_number * 31) & 0xFF;
    const std::uint32_t green = (y * 13 + frame_number * 17) & 0xFF;
    const std::uint32_t blue = (x * 3 + y * 5 + frame_number * 101) & 0xFF;
    return std::uint32_t(frame_number & 1 ? 0x00 : 0xFF) << 24 | red << 16 | green << 8 | blue;
}

class pixel_bitmap_test : public quorvel::testing::painted_panel_fixture {
protected:
    pixel_bitmap_test() : painted_panel_fixture("bitmap", wxSize(300, 240)) {}

    void fill(const pixel_bitmap& bitmap, int frame_number)
    {
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                bitmap.pixels()[y * bitmap.width() + x] = pattern_word(x, y, frame_number);
    }

    // Reads the window back from the screen and compares it with the pattern.
    void expect_on_screen(const pixel_bitmap& bitmap, int frame_number)
    {
        const int width = bitmap.width(), height = bitmap.height();
        const wxImage shown = read_window(window, width, height);
        ASSERT_TRUE(shown.IsOk());
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t seen = rgb_at(shown, x, y);
                const std::uint32_t wanted = pattern_word(x, y, frame_number) & 0xFFFFFF;
                if (seen != wanted && ++wrong <= 3)
                    ADD_FAILURE() << "frame " << frame_number << " pixel (" << x << ", " << y << ") is " << std::hex
                                  << seen << ", wanted " << wanted;
            }
        EXPECT_EQ(wrong, 0);
    }
};

// Made for a window already on screen, the buffer is the display's shared memory; made
// without one, it is plain memory painted through a kept staging copy. Either way every
// paint shows the words as they are at that moment.
TEST_F(pixel_bitmap_test, each_paint_shows_the_current_words)
{
    for (const bool for_window : {true, false}) {
        SCOPED_TRACE(for_window ? "made for the window" : "made without a window");
        pixel_bitmap bitmap;
        ASSERT_TRUE(bitmap.create(150, 100, for_window ? window : nullptr));
        EXPECT_EQ(bitmap.shared_with_display(), for_window);
        for (int frame_number = 1; frame_number <= 3; ++frame_number) {
            fill(bitmap, frame_number);
            ASSERT_TRUE(bitmap.paint(window));
            expect_on_screen(bitmap, frame_number);
        }
    }
}

// GTK shows a frame some time after Show(); until then its windows have nothing to draw
// on, and a client DC falls back to the root window: the picture would land on the desktop.
TEST(pixel_bitmap, a_window_without_its_own_drawable_is_not_painted)
{
    const int width = 120, height = 80;
    const wxImage before = read_screen(width, height);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "later", wxPoint(600, 500), wxSize(200, 150));
    wxPanel* window = new wxPanel(frame, wxID_ANY);
    pixel_bitmap bitmap;
    ASSERT_TRUE(bitmap.create(width, height, nullptr));
    for (int i = 0; i < width * height; ++i)
        bitmap.pixels()[i] = 0xFFFF00FF;
    EXPECT_FALSE(bitmap.paint(window));
    frame->Show();
    bitmap.paint(window);
    const wxImage after = read_screen(width, height);
    frame->Destroy();
    wxYield();
    ASSERT_TRUE(before.IsOk() && after.IsOk());
    EXPECT_EQ(0, std::memcmp(before.GetData(), after.GetData(), std::size_t(width) * height * 3));
}

TEST_F(pixel_bitmap_test, a_new_buffer_is_zeroed_even_where_an_old_one_was)
{
    pixel_bitmap bitmap;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(bitmap.create(64, 48, window));
        for (int i = 0; i < 64 * 48; ++i)
            ASSERT_EQ(bitmap.pixels()[i], 0u) << "round " << round << " word " << i;
        fill(bitmap, round + 1);
        ASSERT_TRUE(bitmap.paint(window));
        bitmap.destroy();
        EXPECT_FALSE(bitmap.exists());
        EXPECT_FALSE(bitmap.shared_with_display());
    }
}

TEST_F(pixel_bitmap_test, impossible_sizes_make_no_buffer)
{
    const std::pair<int, int> sizes[] = {{0, 5}, {5, 0}, {-1, 5}, {40000, 2}, {2, 40000}};
    for (const auto& [width, height] : sizes) {
        pixel_bitmap bitmap;
        EXPECT_FALSE(bitmap.create(width, height, window)) << width << " x " << height;
        EXPECT_FALSE(bitmap.exists());
        EXPECT_EQ(bitmap.pixels(), nullptr);
        EXPECT_FALSE(bitmap.paint(window));
    }
}

} // namespace
} // namespace quorvel::platform

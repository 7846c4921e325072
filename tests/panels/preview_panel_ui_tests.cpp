#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/mw_application.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "imaging/image_library.h"
#include "panels/mw_preview_panel.h"
#include "panels/preview_placement.h"
#include "support/frame_fixture.h"
#include "support/picture_files.h"
#include "support/screen_readback.h"
#include "support/test_support.h"
#include "support/ui_settle.h"

namespace quorvel {
namespace {

using testing::read_window;
using testing::save_solid_picture;
using testing::settle;
using testing::write_bytes;

constexpr std::uint32_t grey = 0xFF808080;

TEST(preview_placement, fits_the_picture_into_the_centred_square)
{
    const struct {
        std::int32_t pane_w, pane_h, picture_w, picture_h;
        preview_placement expected;
    } cases[] = {
        {300, 200, 1000, 500, {50, 50, 200, 100}},   // reduced, wide
        {400, 300, 50, 100, {125, 0, 150, 300}},     // enlarged, tall
        {300, 200, 64, 64, {50, 0, 200, 200}},       // square
        {200, 300, 64, 64, {0, 50, 200, 200}},
        // 7 / 10 stored as a float is 0.69999999: 100 x that truncates to 69, not 70.
        {100, 100, 10, 7, {0, 15, 100, 69}},
        {120, 100, 7, 10, {25, 0, 69, 100}},
        {201, 101, 3, 1, {50, 34, 101, 33}},         // odd halves round toward zero
        {0, 200, 50, 50, {0, 0, 0, 0}},              // empty pane: nothing drawn
        {300, 0, 50, 50, {0, 0, 0, 0}},
        {300, 200, 0, 50, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const preview_placement p = place_preview(c.pane_w, c.pane_h, c.picture_w, c.picture_h);
        const std::string what = std::to_string(c.pane_w) + "x" + std::to_string(c.pane_h) + " picture " +
                                 std::to_string(c.picture_w) + "x" + std::to_string(c.picture_h);
        EXPECT_EQ(p.x, c.expected.x) << what;
        EXPECT_EQ(p.y, c.expected.y) << what;
        EXPECT_EQ(p.width, c.expected.width) << what;
        EXPECT_EQ(p.height, c.expected.height) << what;
    }
}

// A frame that is never initialised is parent enough for one panel.
class preview_panel_test : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        start_bare_frame();
        panel = new mw_preview_panel(frame);
        frame->preview_panel = panel;
        frame->Show();
        settle(frame, 20);
    }

    void resize(int width, int height)
    {
        panel->SetSize(0, 0, width, height);
        for (int round = 0; round < 20 && panel->surface.width != width; ++round)
            wxYield();
        ASSERT_EQ(panel->GetClientSize(), wxSize(width, height));
        ASSERT_EQ(panel->surface.width, width);
        ASSERT_EQ(panel->surface.height, height);
    }

    // A picture of one colour; 24-bit files read back with alpha 0.
    std::wstring make_picture(const std::string& name, int width, int height, std::uint32_t rgb)
    {
        return save_solid_picture(work, name, width, height, rgb);
    }

    std::uint32_t at(int x, int y) const { return panel->surface.pixels[y * panel->surface.width + x]; }

    // Every pixel inside [left, right) x [top, bottom) is `inside`, every other one grey.
    void expect_drawn(int left, int top, int right, int bottom, std::uint32_t inside)
    {
        int wrong = 0;
        for (int y = 0; y < panel->surface.height; ++y)
            for (int x = 0; x < panel->surface.width; ++x) {
                const bool in = x >= left && x < right && y >= top && y < bottom;
                if (at(x, y) != (in ? inside : grey) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << at(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }

    mw_preview_panel* panel = nullptr;
};

TEST_F(preview_panel_test, starts_without_picture_and_bound_to_itself)
{
    EXPECT_EQ(panel->window, static_cast<wxWindow*>(panel));
    EXPECT_TRUE(panel->picture.empty());
    EXPECT_TRUE(panel->path.empty());
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetBackgroundStyle(), wxBG_STYLE_PAINT);
}

TEST_F(preview_panel_test, wide_picture_is_reduced_into_the_middle)
{
    resize(300, 200);
    const std::wstring path = make_picture("wide.png", 1000, 500, 0x00336699);
    panel->show_picture(path);
    EXPECT_EQ(panel->path, path);
    EXPECT_EQ(panel->picture.width(), 1000);
    EXPECT_EQ(panel->picture.height(), 500);
    expect_drawn(50, 50, 250, 150, 0x00336699);
}

TEST_F(preview_panel_test, resizing_draws_the_picture_again_at_the_new_size)
{
    resize(300, 200);
    const std::wstring path = make_picture("tall.bmp", 50, 100, 0x00C04010);
    panel->show_picture(path);
    expect_drawn(100, 0, 200, 200, 0x00C04010);

    resize(400, 300);
    EXPECT_EQ(panel->path, path);
    expect_drawn(125, 0, 275, 300, 0x00C04010);
}

TEST_F(preview_panel_test, unreadable_file_leaves_grey_and_stays_grey_after_resize)
{
    resize(300, 200);
    panel->show_picture(make_picture("good.png", 20, 20, 0x00FF0000));
    const std::string broken = work.file("broken.png");
    write_bytes(broken, "not a picture at all");
    const struct {
        std::wstring path;
    } cases[] = {{from_utf8(broken)}, {from_utf8(work.file("missing.jpg"))}, {from_utf8(work.file("notes.txt"))}};
    for (const auto& c : cases) {
        panel->show_picture(c.path);
        EXPECT_TRUE(panel->path.empty());
        expect_drawn(0, 0, 0, 0, grey);
    }
    resize(320, 240);
    EXPECT_TRUE(panel->path.empty());
    expect_drawn(0, 0, 0, 0, grey);
}

TEST_F(preview_panel_test, picture_shown_before_the_surface_exists_is_drawn_on_the_first_size)
{
    panel->surface.release();
    const std::wstring path = make_picture("square.tga", 8, 8, 0x0000FF00);
    panel->show_picture(path);
    EXPECT_EQ(panel->path, path);
    EXPECT_EQ(panel->surface.pixels, nullptr);
    resize(300, 200);
    expect_drawn(50, 0, 250, 200, 0x0000FF00);
}

TEST_F(preview_panel_test, shown_surface_reaches_the_screen)
{
    resize(120, 80);
    panel->show_picture(make_picture("blue.png", 10, 10, 0x000000FF));
    panel->surface.show();
    settle(frame, 20);
    panel->surface.show();

    const wxImage seen = read_window(panel, 120, 80);
    EXPECT_EQ(seen.GetRed(60, 40), 0);
    EXPECT_EQ(seen.GetBlue(60, 40), 255);
    EXPECT_EQ(seen.GetRed(5, 40), 128);
    EXPECT_EQ(seen.GetGreen(5, 40), 128);
    EXPECT_EQ(seen.GetBlue(5, 40), 128);
}

} // namespace
} // namespace quorvel

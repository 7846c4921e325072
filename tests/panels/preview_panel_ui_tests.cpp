/*
 * Checks how a picture is fitted into a preview pane, laid over a checkerboard and drawn. Two
 * table-driven tests call the placement and blending functions directly; the others build a real
 * panel in a bare frame, size it, show a picture file and compare the words of the panel's
 * surface. Those words hold alpha in the top byte, then red, green and blue. A test sizes the
 * panel before it compares pixels, because the surface follows the window's size and is read by
 * coordinates that must lie inside it.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/mw_application.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "panels/mw_preview_panel.h"
#include "panels/preview_backdrop.h"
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

// What the pane holds wherever no picture is drawn. Its three 0x80 bytes are the 128s that the
// screen test reads back.
constexpr std::uint32_t grey = 0xFF808080;

TEST(preview_placement, fits_the_picture_into_the_centred_square)
{
    // The square's side is the shorter side of the pane. For 300 x 200 and a 1000 x 500 picture
    // the side is 200, so the picture becomes 200 x 100 and its corner (300 - 200) / 2 = 50, (200
    // - 100) / 2 = 50. A side of zero in the pane or the picture must give the all-zero placement.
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

// The checkerboard starts light at the picture's corner; each word counts by its alpha.
TEST(preview_backdrop, words_are_laid_over_the_checkerboard_by_their_alpha)
{
    // Squares are 8 pixels wide, so 0..7 is the first and 8 begins the next; (8, 8) has moved on
    // by one both ways and is light again. Over the dark square a red word of alpha 128 gives (255
    // * 128 + 204 * 127 + 127) / 255 = 230 for red and (204 * 127 + 127) / 255 = 102 for the rest.
    // The result is opaque whatever alpha went in.
    const struct {
        std::uint32_t word;
        std::int32_t x, y;
        std::uint32_t expected;
    } cases[] = {
        {0xFF336699, 0, 0, 0xFF336699},    // opaque: kept
        {0x00336699, 0, 0, preview_light}, // transparent: the square under it
        {0x00336699, 7, 7, preview_light},
        {0x00336699, 8, 0, preview_dark},
        {0x00336699, 0, 8, preview_dark},
        {0x00336699, 8, 8, preview_light},
        {0x80FF0000, 0, 0, 0xFFFF7F7F},    // half over 255: (255 * 128 + 255 * 127 + 127) / 255, (0 + 255 * 127 + 127) / 255
        {0x80FF0000, 8, 0, 0xFFE66666},    // half over 204: 230, 102
    };
    for (const auto& c : cases) {
        // A 16 x 16 picture drawn at (3, 2) of a 20 x 20 surface; the word under test at (x, y) of the picture.
        std::vector<std::uint32_t> words(20 * 20, 0x12345678);
        words[std::size_t(2 + c.y) * 20 + std::size_t(3 + c.x)] = c.word;
        pixel_surface surface{words.data(), 20, 20};
        lay_over_checkerboard(surface, 3, 2, 16, 16);
        EXPECT_EQ(words[std::size_t(2 + c.y) * 20 + std::size_t(3 + c.x)], c.expected)
            << std::hex << c.word << " at " << std::dec << c.x << "," << c.y;
        // The picture covers columns 3 to 18 and rows 2 to 17, so the first and last words of the
        // surface lie outside it and must keep the fill value.
        EXPECT_EQ(words[0], 0x12345678u) << "outside the picture";
        EXPECT_EQ(words[std::size_t(19) * 20 + 19], 0x12345678u) << "outside the picture";
    }
    // Clipped to the surface.
    std::vector<std::uint32_t> words(4 * 4, 0);
    // The picture begins at (-10, -10) and reaches past all four sides, so the loop bounds have to
    // be cut to the 4 x 4 words there are. Word 15 is surface (3, 3), which is (13, 13) counted
    // from the picture's corner; being transparent, it turns into the bare square.
    pixel_surface surface{words.data(), 4, 4};
    lay_over_checkerboard(surface, -10, -10, 100, 100);
    EXPECT_EQ(words[15], checkerboard_at(13, 13));
}

// A frame that is never initialised is parent enough for one panel.
class preview_panel_test : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        start_bare_frame();
        panel = new mw_preview_panel(frame);
        // The frame gets the pointer as it would have for a panel of its own making. The panel is
        // a child window of the frame, which destroys it, so nothing here deletes it.
        frame->preview_panel = panel;
        frame->Show();
        settle(frame, 20);
    }

    // Size events may arrive through the event loop, so this yields up to 20 times until the
    // surface has the new width. The width is what the loop waits for, so a call should change it.
    // A failed ASSERT leaves this helper but not the test that called it.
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

    // Rows are stored one after another, each surface.width words long. There is no bounds check,
    // and the surface must exist.
    std::uint32_t at(int x, int y) const { return panel->surface.pixels[y * panel->surface.width + x]; }

    // Every pixel inside [left, right) x [top, bottom) is `inside`, every other one grey.
    void expect_drawn(int left, int top, int right, int bottom, std::uint32_t inside)
    {
        // Counts each wrong pixel but reports the first three, so a picture drawn in the wrong
        // place does not flood the log. The right and bottom limits are exclusive; 0, 0, 0, 0 is
        // an empty rectangle and asks for grey everywhere.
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
    // With this style wxWidgets leaves the background to the paint handler and does not erase it
    // first, which would show as flicker.
    EXPECT_EQ(panel->GetBackgroundStyle(), wxBG_STYLE_PAINT);
}

TEST_F(preview_panel_test, wide_picture_is_reduced_into_the_middle)
{
    // The first row of the placement table drawn for real: 200 x 100 at (50, 50) ends at 250 and
    // 150. The picture itself stays at its full 1000 x 500.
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

    // The picture read before is drawn again; the file is not read for a resize.
    std::filesystem::remove(to_utf8(path));
    // The pane's square grows from 200 to 300, so the picture goes from 100 x 200 to 150 x 300 and
    // its left edge to (400 - 150) / 2 = 125. With the file gone, reading it again would fail.
    resize(400, 300);
    EXPECT_EQ(panel->path, path);
    expect_drawn(125, 0, 275, 300, 0x00C04010);
}

TEST_F(preview_panel_test, a_large_jpeg_is_decoded_as_large_as_the_pane_shows_it)
{
    resize(300, 200);
    const std::wstring path = make_picture("large.jpg", 1600, 1200, 0x00336699);
    // Shown 200 x 150: an eighth of its sides covers that.
    panel->show_picture(path);
    EXPECT_EQ(panel->picture.width(), 200);
    EXPECT_EQ(panel->picture.height(), 150);
    EXPECT_EQ(panel->whole.width, 1600);
    EXPECT_EQ(panel->whole.height, 1200);

    // Shown 450 x 337, half its sides: read again. A smaller pane keeps what was read.
    resize(500, 450);
    // The square is 450 now, and a quarter of the file's sides, 400 x 300, would fall short of 450
    // x 337; half of them covers it.
    EXPECT_EQ(panel->picture.width(), 800);
    EXPECT_EQ(panel->picture.height(), 600);
    resize(300, 200);
    EXPECT_EQ(panel->picture.width(), 800);
    EXPECT_EQ(panel->path, path);
}

TEST_F(preview_panel_test, unreadable_file_leaves_grey_and_stays_grey_after_resize)
{
    resize(300, 200);
    // A good picture comes first, so each failure has something to clear away: the path must be
    // emptied and the old pixels painted over.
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
    // Puts the panel in the state it has before its first size event. Showing a picture must then
    // remember it without drawing or making a surface; the first size makes the surface and draws.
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

    // The picture fills columns 20 to 99 of the 120, so (60, 40) is inside it and (5, 40) is in
    // the grey margin.
    const wxImage seen = read_window(panel, 120, 80);
    EXPECT_EQ(seen.GetRed(60, 40), 0);
    EXPECT_EQ(seen.GetBlue(60, 40), 255);
    EXPECT_EQ(seen.GetRed(5, 40), 128);
    EXPECT_EQ(seen.GetGreen(5, 40), 128);
    EXPECT_EQ(seen.GetBlue(5, 40), 128);
}

// A PNG whose left half is transparent, its right half opaque red.
TEST_F(preview_panel_test, transparent_areas_show_over_a_light_checkerboard)
{
    resize(200, 200);
    wxImage half(32, 32);
    half.SetRGB(wxRect(0, 0, 32, 32), 255, 0, 0);
    half.SetAlpha();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            half.SetAlpha(x, y, x < 16 ? 0 : 255);
    // wxImage can write a PNG only while a handler for it is registered, and it owns the handler
    // once added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const std::string file = work.file("half.png");
    ASSERT_TRUE(half.SaveFile(file, wxBITMAP_TYPE_PNG));
    panel->show_picture(from_utf8(file));
    ASSERT_FALSE(panel->path.empty());

    // The 32 pixels fill the pane; the columns by the edge between the halves are smoothed.
    int wrong = 0, dark = 0;
    // Each picture pixel covers 200 / 32 = 6.25 pane pixels, so the halves meet at 16 * 6.25 =
    // 100. The picture starts at the pane's corner, so pane coordinates serve for the checkerboard
    // too. Counting the dark squares proves that the comparison met both shades.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (x >= 90 && x < 110)
                continue;
            const std::uint32_t expected = x < 100 ? checkerboard_at(x, y) : 0xFFFF0000u;
            dark += expected == preview_dark;
            if (at(x, y) != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << at(x, y);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(dark, 0);
}

// Opaque red beside transparent black or white: the smoothed columns by the edge are red
// laid over the checkerboard at some alpha, never darkened or lightened by the hidden colour.
TEST_F(preview_panel_test, transparent_colour_leaves_no_fringe_at_the_edge)
{
    resize(200, 200);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    for (const unsigned char hidden : {0, 255}) {
        SCOPED_TRACE(::testing::Message() << "transparent pixels of " << int(hidden));
        wxImage half(32, 32);
        half.SetAlpha();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool red = x >= 16;
                half.SetRGB(x, y, red ? 255 : hidden, red ? 0 : hidden, red ? 0 : hidden);
                half.SetAlpha(x, y, red ? 255 : 0);
            }
        const std::string file = work.file("edge" + std::to_string(hidden) + ".png");
        ASSERT_TRUE(half.SaveFile(file, wxBITMAP_TYPE_PNG));
        panel->show_picture(from_utf8(file));
        ASSERT_FALSE(panel->path.empty());

        int wrong = 0, mixed = 0;
        // The exact alpha of a smoothed pixel is not known here, so each one is compared with red
        // laid down at every alpha from 0 to 255 until one matches. A colour that leaked from the
        // hidden pixels matches none.
        for (int y = 10; y < 190; ++y)
            for (int x = 90; x < 110; ++x) {
                bool found = false;
                for (std::uint32_t alpha = 0; alpha < 256 && !found; ++alpha) {
                    std::uint32_t laid = 0xFF0000u | alpha << 24;
                    pixel_surface one{&laid, 1, 1};
                    // Placing the picture at (-x, -y) brings its pixel (x, y) onto the single word
                    // of this surface, so the right square of the checkerboard lies under it.
                    lay_over_checkerboard(one, -x, -y, x + 1, y + 1);
                    found = laid == at(x, y);
                    mixed += found && alpha != 0 && alpha != 255;
                }
                if (!found && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << at(x, y);
            }
        EXPECT_EQ(wrong, 0);
        // Without some partly transparent matches, a hard edge with no smoothing at all would pass
        // as well.
        EXPECT_GT(mixed, 0);
    }
}

} // namespace
} // namespace quorvel

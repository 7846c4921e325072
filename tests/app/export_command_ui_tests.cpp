// Export Final Image: the options asked after the file name, and what is kept of them.
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/sizer.h>

#include "export_options_answer.h"
#include "foundation/config_document.h"
#include "menu_fixture.h"
#include "panels/mw_properties_panel.h"
#include "support/picture_files.h"
#include "support/ui_settle.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;

// Gives the tests a small board of known size and background, with helpers that read the results
// back from disk rather than from the frame's memory.
class export_command : public menu_commands {
protected:
    void SetUp() override
    {
        menu_commands::SetUp();
        frame->board.board_width = 64;
        frame->board.board_height = 48;
        frame->board.background = 0xFF336699;
        // The handler list belongs to wxImage and outlasts a single test, so the handler is added
        // just once. AddHandler takes ownership of the new object.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }

    wxSize picture_size(const std::wstring& path)
    {
        wxImage picture;
        // A picture that cannot be loaded yields 0 x 0, so a missing export shows up as a wrong
        // size in the comparison.
        if (!picture.LoadFile(wxString(path), wxBITMAP_TYPE_PNG))
            return wxSize();
        return picture.GetSize();
    }

    // What settings.xml holds under "export", as "scale/quality/remember"; "" without it.
    std::wstring stored_on_disk()
    {
        config_document stored;
        // "no file" keeps settings that cannot be loaded apart from settings that load but have no
        // "export" element, which give "".
        if (!stored.load(frame->settings_path))
            return L"no file";
        const config_element* element = stored.root.find_child(L"export");
        if (!element)
            return L"";
        std::wstring text;
        for (const wchar_t* name : {L"scale", L"quality", L"remember"}) {
            const config_property* value = element->find_property(name);
            // A property that is absent appears as "-", for example "50/-/true", so a partly
            // written element cannot pass for a complete one.
            text += (text.empty() ? L"" : L"/") + (value ? value->as_string() : std::wstring(L"-"));
        }
        return text;
    }
};

TEST_F(export_command, the_chosen_scale_sizes_the_picture_and_cancel_writes_nothing)
{
    struct scale_case {
        const char* name;
        int scale;
        wxSize size;
    };
    // The sizes are the 64 x 48 board times the scale: 50 percent gives 32 x 24, and 25 percent
    // gives 16 x 12.
    const scale_case cases[] = {{"half.png", 50, wxSize(32, 24)}, {"same.png", 100, wxSize(64, 48)},
                                {"double.png", 200, wxSize(128, 96)}, {"least.png", 25, wxSize(16, 12)}};
    for (const scale_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = work.wfile(c.name);
        export_options_shown shown;
        wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(path)),
                      answer_export_options(c.scale, 90, false, &shown));
        EXPECT_EQ(picture_size(path), c.size);
        // Nothing remembered: the dialog opens with the defaults every time.
        EXPECT_EQ(shown.scale, 100);
        EXPECT_EQ(shown.quality, 90);
        EXPECT_FALSE(shown.remember);
        // `shown` holds the dialog's state before the answer is entered, so the label gives the
        // full board size even in the case that then picks 50.
        EXPECT_EQ(shown.size, "64 x 48 pixels");
    }

    const std::wstring cancelled = work.wfile("cancelled.png");
    // The answer ticks the remember box and then cancels, so this checks that neither the picture
    // nor the ticked choice gets stored.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(cancelled)),
                  answer_export_options(50, 90, true, nullptr, wxID_CANCEL));
    EXPECT_FALSE(file_exists(cancelled));
    // Also covers the four confirmed exports above: without the remember box they add no "export"
    // element to the file.
    EXPECT_EQ(stored_on_disk(), L"");
    EXPECT_FALSE(frame->modified());
}

TEST_F(export_command, quality_is_offered_for_jpeg_only)
{
    for (const char* name : {"a.jpg", "b.JPEG", "c.png", "d.tga", "e.bmp"}) {
        SCOPED_TRACE(name);
        export_options_shown shown;
        wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(work.wfile(name))),
                      answer_export_options(100, 90, false, &shown));
        // The names have one letter before the dot, so dropping two characters leaves the
        // extension: "b.JPEG" gives "JPEG". That case shows that the letter case of the extension
        // does not matter.
        const std::string extension = std::string(name).substr(2);
        EXPECT_EQ(shown.quality_enabled, extension == "jpg" || extension == "JPEG");
        EXPECT_TRUE(file_exists(work.wfile(name)));
    }
}

// Remembered settings go to settings.xml at once, open the next dialog, and outlive the run;
// clearing the box brings back the defaults.
TEST_F(export_command, remembered_options_come_back)
{
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(work.wfile("a.jpg"))),
                  answer_export_options(50, 70, true));
    // Checked while the frame is still open, so the values cannot have come from a save made at
    // closing.
    EXPECT_EQ(stored_on_disk(), L"50/70/true");

    close_frame();
    ASSERT_TRUE(start_frame());
    // The new frame has a board of its own, so the size is set again; the remembered 50 percent
    // then has to show as 32 x 24.
    frame->board.board_width = 64;
    frame->board.board_height = 48;
    export_options_shown shown;
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(work.wfile("b.jpg"))),
                  answer_export_options(150, 40, false, &shown));
    EXPECT_EQ(shown.scale, 50);
    EXPECT_EQ(shown.quality, 70);
    EXPECT_TRUE(shown.remember);
    EXPECT_EQ(shown.size, "32 x 24 pixels");
    // The 150 and 40 just chosen are not stored. The old numbers stay and just the flag turns
    // false, which is enough for the next dialog to open with the defaults.
    EXPECT_EQ(stored_on_disk(), L"50/70/false");

    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(work.wfile("c.jpg"))),
                  answer_export_options(100, 90, false, &shown));
    EXPECT_EQ(shown.scale, 100);
    EXPECT_EQ(shown.quality, 90);
    EXPECT_FALSE(shown.remember);
}

// Values a hand-edited settings.xml holds outside the limits give the defaults.
TEST_F(export_command, stored_values_outside_the_limits_are_not_shown)
{
    config_element& stored = frame->settings.root.add_child(L"export");
    stored.property(L"remember").set_bool(true);
    stored.property(L"scale").set_int(1000);
    stored.property(L"quality").set_int(50);
    // One bad value discards the pair: quality 50 is acceptable, as the last check shows, but
    // beside scale 1000 it too gives way to its default of 90.
    EXPECT_EQ(frame->stored_export_settings().scale_percent, 100);
    EXPECT_EQ(frame->stored_export_settings().jpeg_quality, 90);
    // Changing the scale alone brings the stored quality back, so it was the scale that had hidden
    // it.
    stored.property(L"scale").set_int(400);
    EXPECT_EQ(frame->stored_export_settings().scale_percent, 400);
    EXPECT_EQ(frame->stored_export_settings().jpeg_quality, 50);
}

// The reason alone ("No such file or directory") said nothing of which file.
TEST_F(export_command, a_failed_export_names_the_file_and_says_why_below_the_usual_message)
{
    // Two ways to reach the same system error: a folder that does not exist, and /proc, where a
    // new file cannot be created. The whole message is compared, with the path in front of the
    // reason.
    for (const std::wstring& path : {work.wfile("no folder/board.png"), std::wstring(L"/proc/x.png")}) {
        SCOPED_TRACE(to_utf8(path));
        wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(path)),
                      answer_export_options(100, 90, false),
                      expect_message("Export Error",
                                     wxString(L"Unable to export image.\n" + path + L": No such file or directory"),
                                     wxID_OK));
        EXPECT_FALSE(file_exists(path));
    }
}

// A picture whose file change was refused keeps drawing as its saved file draws it: masked
// at its new width, the same in the application's export and in the exporter run on the
// saved project. It once stayed stretched and unmasked in the application.
TEST_F(export_command, a_refused_file_change_exports_as_the_saved_project_does)
{
    frame->board.board_width = 96;
    const std::wstring picture = save_solid_picture(work, "solid.png", 40, 30, 0xFFCC3322);
    ASSERT_TRUE(frame->edits.insert_picture(picture, 40, 24));
    mw_properties_panel& sheet = *frame->properties_panel;
    write_bytes(work.file("broken.png"), "not a picture");
    wxTEST_DIALOG(sheet.image_sheet->ChangePropertyValue(sheet.image_file_property, wxString(work.wfile("broken.png"))),
                  expect_message("Load Error", wxString(L"Unsupported image file: " + work.wfile("broken.png") + L".")));
    // The width changes after the refusal, which is the order that matters here: the 40 pixel wide
    // picture now sits in a wider block while a refused file has just been tried.
    ASSERT_TRUE(sheet.image_sheet->ChangePropertyValue(sheet.width_property, 70L));
    // The block must still name the first picture; otherwise the two exports below would compare
    // something else.
    ASSERT_EQ(picture, frame->board.image_blocks->blocks()[0]->file());

    const std::wstring project = work.wfile("board.moodwall");
    // Saved before the exporter runs, because that is a separate program and sees the board only
    // through the project file.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(project)));
    const std::wstring exported = work.wfile("app.png");
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(exported)),
                  answer_export_options(100, 90, false));
    // The single quotes keep the shell from splitting or expanding the paths.
    const std::string command = std::string("'") + MW_BINARY_DIR + "/moodwall-export' '" + to_utf8(project) + "' '" +
                                work.file("headless.png") + "' --fonts '" + MW_BINARY_DIR + "/data/fonts'";
    ASSERT_EQ(0, std::system(command.c_str()));

    wxImage shown, headless;
    ASSERT_TRUE(shown.LoadFile(wxString(exported), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(headless.LoadFile(wxString(work.wfile("headless.png")), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(shown.GetSize(), headless.GetSize());
    // wxImage stores three bytes per pixel, with alpha kept separately, so this compares colours
    // alone. The sizes were asserted equal first, which keeps memcmp inside both buffers.
    const std::size_t bytes = std::size_t(shown.GetWidth()) * shown.GetHeight() * 3;
    EXPECT_EQ(0, std::memcmp(shown.GetData(), headless.GetData(), bytes));
    // Masked: the picture's own colour only near its middle, the background at its corner.
    const auto colour = [&shown](int x, int y) {
        return wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
    };
    const image_block& block = *frame->board.image_blocks->blocks()[0];
    // 35 is half the new width of 70 and 15 half the picture's height of 30, so this point is the
    // middle of the block.
    EXPECT_EQ(wxColour(0xCC, 0x33, 0x22), colour(block.left() + 35, block.top() + 15));
    // 0x33, 0x66, 0x99 is the background from SetUp. A picture stretched over the whole block
    // would show 0xCC, 0x33, 0x22 here instead.
    EXPECT_EQ(wxColour(0x33, 0x66, 0x99), colour(block.left() + 1, block.top() + 1));
}

// Laid out by its sizer, centred on the main window, the size line following the scale.
TEST_F(export_command, the_dialog_fits_its_contents_and_sits_over_the_main_window)
{
    frame->SetSize(wxRect(100, 80, 900, 700));
    frame->Show();
    settle(frame);
    // Built directly and shown without a modal loop, so the test can go on to measure and drive
    // it.
    mw_export_options dialog(frame, 1920, 1080, false, export_settings{}, false);
    dialog.Show();
    settle(&dialog);
    const wxSize needed = dialog.GetSizer()->GetMinSize();
    EXPECT_GE(dialog.GetClientSize().x, needed.x);
    EXPECT_GE(dialog.GetClientSize().y, needed.y);
    // The lower bounds catch contents that are cut off and the upper ones spare room; 2 pixels of
    // slack are allowed.
    EXPECT_LE(dialog.GetClientSize().x, needed.x + 2);
    EXPECT_LE(dialog.GetClientSize().y, needed.y + 2);
    // With the frame placed as asked, its centre is at 100 + 450 and 80 + 350, that is (550, 430).
    // The dialog's centre may differ by up to 30 pixels each way.
    const wxPoint dialog_centre = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2;
    const wxPoint frame_centre = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
    EXPECT_LE(std::abs(dialog_centre.x - frame_centre.x), 30);
    EXPECT_LE(std::abs(dialog_centre.y - frame_centre.y), 30);

    EXPECT_EQ(dialog.size_label->GetLabel(), "1920 x 1080 pixels");
    EXPECT_FALSE(dialog.quality_field->IsEnabled());
    dialog.scale_field->SetValue(25);
    // SetValue sends no event, so the one a user's change would cause is built by hand and passed
    // to the control; the label is updated in response to it.
    wxSpinEvent changed(wxEVT_SPINCTRL, dialog.scale_field->GetId());
    changed.SetEventObject(dialog.scale_field);
    changed.SetPosition(25);
    dialog.scale_field->GetEventHandler()->ProcessEvent(changed);
    // A quarter of 1920 x 1080. The quality below stays at 90 although its field is disabled.
    EXPECT_EQ(dialog.size_label->GetLabel(), "480 x 270 pixels");
    EXPECT_EQ(dialog.chosen().scale_percent, 25);
    EXPECT_EQ(dialog.chosen().jpeg_quality, 90);
    dialog.Hide();
}

// The output's size in pixels and in print: a picture at its own resolution (72 dpi for a
// board without one, the board's scaled with the picture), a PDF's page always the board's
// print size; a PDF may hold JPEG, and then takes the quality.
TEST_F(export_command, the_dialog_shows_the_print_size_and_offers_jpeg_in_a_pdf)
{
    frame->Show();
    settle(frame);
    // The print size is pixels divided by dpi: 1920 / 72 is 26.67 in, or 67.7 cm. At half scale
    // 4961 pixels become 2481 and 300 dpi becomes 150, so the paper size stays. The PDF without a
    // resolution counts from 300 dpi rather than 72: a quarter is 75 dpi, and 500 / 75 is 6.67 in.
    const struct {
        const char* name;
        std::int32_t width, height, dpi;
        bool jpeg, pdf;
        int scale;
        const char* pixels;
        const char* print;
    } cases[] = {
        {"png, no resolution", 1920, 1080, 0, false, false, 100, "1920 x 1080 pixels",
         "Print: 67.7 x 38.1 cm, 26.67 x 15.00 in at 72 dpi"},
        {"jpeg at 300 dpi, half", 4961, 7016, 300, true, false, 50, "2481 x 3508 pixels",
         "Print: 42.0 x 59.4 cm, 16.54 x 23.39 in at 150 dpi"},
        {"pdf of A0", 9933, 14043, 300, false, true, 100, "9933 x 14043 pixels",
         "Print: 84.1 x 118.9 cm, 33.11 x 46.81 in at 300 dpi"},
        {"pdf without resolution, a quarter", 2000, 1000, 0, false, true, 25, "500 x 250 pixels",
         "Print: 16.9 x 8.5 cm, 6.67 x 3.33 in at 75 dpi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mw_export_options dialog(frame, c.width, c.height, c.jpeg, export_settings{c.scale, 90}, false, c.dpi, c.pdf);
        EXPECT_EQ(dialog.size_label->GetLabel(), c.pixels);
        EXPECT_EQ(dialog.print_label->GetLabel(), c.print);
        // At first the quality field follows the JPEG flag alone, so in the PDF cases it starts
        // disabled.
        EXPECT_EQ(dialog.quality_field->IsEnabled(), c.jpeg);
        EXPECT_EQ(dialog.pdf_jpeg_box->IsEnabled(), c.pdf);
        if (c.pdf) {
            dialog.pdf_jpeg_box->SetValue(true);
            // As with the scale field, setting the box from code sends no event; this one makes
            // the dialog react and enable the quality.
            wxCommandEvent ticked(wxEVT_CHECKBOX, dialog.pdf_jpeg_box->GetId());
            ticked.SetEventObject(dialog.pdf_jpeg_box);
            ticked.SetInt(1);
            dialog.pdf_jpeg_box->GetEventHandler()->ProcessEvent(ticked);
            EXPECT_TRUE(dialog.quality_field->IsEnabled());
            EXPECT_TRUE(dialog.chosen().pdf_as_jpeg);
        } else {
            // Holds for the JPEG case as well: there the quality applies to the picture itself,
            // and the PDF choice stays off.
            EXPECT_FALSE(dialog.chosen().pdf_as_jpeg);
        }
    }
}

} // namespace
} // namespace quorvel

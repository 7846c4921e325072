/*
 * Starts the application's main frame for real and checks its windows, fonts, title, icons, save
 * prompt and stored settings. Tests start the frame through the fixture, act on it, and then read
 * its state, the dialogs it raised or the settings file in the test's own config folder. Some
 * start or build a frame more than once in the same folder, so that what one run wrote can be
 * compared with what the next one reads. The save prompt is tested in two ways: answered through
 * the test hook, and shown modally with a queued function acting as the user. The last test covers
 * the choice of settings folder without a frame.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/control.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/app_folders.h"
#include "app/frame_icon.h"
#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "app/save_changes_prompt.h"
#include "elements/text_fixture.h"
#include "canvas/mw_canvas.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "panels/mw_properties_panel.h"
#include "platform/file_queries.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::answer_dialog;
using testing::expect_message;
using testing::expect_save_prompt;
using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

// Each test gets its own settings folder and a frame it destroys itself.
class main_frame : public testing::frame_fixture {
protected:
    // Started the way the application starts it; a failed start fails the test, not the caller.
    mw_application* start_checked_frame()
    {
        // A failed expectation is recorded but does not end the test, so the frame is returned
        // either way.
        EXPECT_TRUE(start_frame());
        return frame;
    }

    // Built from the test's config folder, apart from the frame's own settings_path, so that the
    // two can be checked against each other.
    std::wstring settings_file() const { return from_utf8(config.path()) + L"/Moodwall/settings.xml"; }

    // A new board takes the size of the screen, so the expected title is built from the display
    // the test runs on. On a 1920 by 1080 screen it begins "Moodwall - (1920 x 1080) - ".
    std::wstring expected_title(const std::wstring& name) const
    {
        const wxSize screen = wxGetDisplaySize();
        return L"Moodwall - (" + std::to_wstring(screen.GetWidth()) + L" x " +
               std::to_wstring(screen.GetHeight()) + L") - " + name;
    }
};

TEST_F(main_frame, initialise_makes_every_window_and_the_folders)
{
    mw_application* frame = start_checked_frame();
    EXPECT_TRUE(frame->ready);
    EXPECT_FALSE(frame->modified());
    EXPECT_TRUE(frame->project_path.empty());
    // These stop the test on a null pointer, because the loop below calls GetParent() on each
    // window.
    ASSERT_NE(nullptr, frame->canvas);
    ASSERT_NE(nullptr, frame->file_panel);
    ASSERT_NE(nullptr, frame->preview_panel);
    ASSERT_NE(nullptr, frame->properties_panel);
    ASSERT_NE(nullptr, frame->element_panel);
    for (wxWindow* child : {static_cast<wxWindow*>(frame->canvas), static_cast<wxWindow*>(frame->file_panel),
                            static_cast<wxWindow*>(frame->preview_panel),
                            static_cast<wxWindow*>(frame->properties_panel),
                            static_cast<wxWindow*>(frame->element_panel)})
        EXPECT_EQ(frame, child->GetParent());

    EXPECT_EQ(current_folder(), frame->program_folder);
    // The folders end in a slash, so a file name can be appended to them directly.
    EXPECT_EQ(L'/', frame->program_folder.back());
    EXPECT_EQ(from_utf8(config.path()) + L"/Moodwall/", frame->settings_folder);
    EXPECT_EQ(settings_file(), frame->settings_path);
    EXPECT_EQ(wxSize(400, 300), frame->GetMinSize());
    EXPECT_EQ("frame", frame->GetName());
}

TEST_F(main_frame, docks_the_five_panes_by_name)
{
    mw_application* frame = start_checked_frame();
    struct pane_case {
        const char* name;
        wxWindow* window;
        int direction;
    };
    // The pane names are also the keys for lookups: the layout test further down finds
    // "Properties" and "Elements" by these strings.
    const pane_case cases[] = {
        {"File Browser", frame->file_panel, wxAUI_DOCK_LEFT},
        {"Image Preview", frame->preview_panel, wxAUI_DOCK_LEFT},
        {"Properties", frame->properties_panel, wxAUI_DOCK_RIGHT},
        {"Elements", frame->element_panel, wxAUI_DOCK_RIGHT},
        {"Canvas", frame->canvas, wxAUI_DOCK_CENTER},
    };
    // The count catches an extra pane, which the loop over known names would miss.
    EXPECT_EQ(5u, frame->dock_manager.GetAllPanes().GetCount());
    for (const pane_case& c : cases) {
        SCOPED_TRACE(c.name);
        wxAuiPaneInfo& pane = frame->dock_manager.GetPane(c.name);
        // GetPane() answers an unknown name with an invalid pane instead of failing, so this is
        // checked before the other properties are read.
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(c.window, pane.window);
        EXPECT_EQ(c.name, pane.caption);
        EXPECT_EQ(c.direction, pane.dock_direction);
        EXPECT_TRUE(pane.IsShown());
        // The canvas fills the centre. It must not be docked to a side, and it has neither caption
        // nor close button, so the user cannot lose it. The four panels have all of these.
        const bool side = c.window != frame->canvas;
        EXPECT_EQ(side, pane.IsLeftDockable());
        EXPECT_EQ(side, pane.IsRightDockable());
        EXPECT_EQ(side, pane.IsTopDockable());
        EXPECT_EQ(side, pane.IsBottomDockable());
        EXPECT_EQ(side, pane.HasCaption());
        EXPECT_EQ(side, pane.HasCloseButton());
        EXPECT_TRUE(pane.IsFloatable());
        EXPECT_TRUE(pane.IsMovable());
        EXPECT_TRUE(pane.IsResizable());
        EXPECT_TRUE(pane.HasBorder());
    }
    EXPECT_EQ(201u, frame->dock_manager.GetFlags());
    EXPECT_EQ(frame, frame->dock_manager.GetManagedWindow());
}

TEST_F(main_frame, start_loads_the_fonts_and_makes_the_board_and_its_dialogs)
{
    mw_application* frame = start_checked_frame();
    // Stops the test on a wrong count, before the loop looks the fonts up by position.
    ASSERT_EQ(5u, frame->fonts.font_list.size());
    const wchar_t* names[] = {L"Angostura", L"Soul", L"Steel", L"Venus", L"VSerif"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(names[i], frame->fonts.font_name_at(i));
        // Goes from name to font and back to its index, so the two lookups must agree with the
        // order of the list.
        EXPECT_EQ(i, frame->fonts.font_index_of(frame->fonts.font_by_name(names[i])));
    }
    // The dialogs are made when first asked for, once.
    EXPECT_EQ(nullptr, frame->new_project_dialog);
    // The null checks have to come before the calls below, since new_project_box() and
    // settings_box() create the dialogs.
    EXPECT_EQ(nullptr, frame->settings_dialog);
    EXPECT_EQ(frame, frame->new_project_box().GetParent());
    EXPECT_EQ(frame, frame->settings_box().GetParent());
    // A second call must return the dialog that the first one made and stored.
    EXPECT_EQ(frame->new_project_dialog, &frame->new_project_box());
    EXPECT_EQ(frame->settings_dialog, &frame->settings_box());
    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(screen.GetWidth(), frame->board.board_width);
    EXPECT_EQ(screen.GetHeight(), frame->board.board_height);
    EXPECT_EQ(0xFFC8C8C8u, frame->board.background);
}

TEST_F(main_frame, a_missing_font_stops_the_start_with_its_message)
{
    temp_folder program;
    std::filesystem::create_directories(program.file("data/fonts"));
    // Only the first two fonts are supplied, so loading gets as far as the third, Steel, and stops
    // there.
    for (const char* file : {"angostura.gfont", "soulpapa.gfont"})
        write_bytes(program.file(std::string("data/fonts/") + file),
                    testing::gfont_bytes({testing::sample_size(72, 80, 40, 0xFFFFFFFFu)}));
    // A frame that never started: only where it looks for fonts matters here.
    start_bare_frame();
    frame->font_folders = {program.wfile("data/fonts/"), program.wfile("elsewhere/")};
    // The message names the font, its file and the searched folders in the order they were tried,
    // one to a line. The second folder does not exist and is still listed.
    wxTEST_DIALOG(EXPECT_FALSE(frame->load_fonts()),
                  expect_message("Load Error", wxString(L"Unable to find font: Steel (steelfish.gfont). "
                                                        L"Folders searched:\n" +
                                                        program.wfile("data/fonts/") + L"\n" +
                                                        program.wfile("elsewhere/"))));
    // The two fonts loaded before the failure stay in the list.
    EXPECT_EQ(2u, frame->fonts.font_list.size());
}

TEST_F(main_frame, title_names_board_size_file_and_marker)
{
    mw_application* frame = start_checked_frame();
    EXPECT_EQ(expected_title(L"Untitled"), frame->GetTitle().ToStdWstring());

    change_board();
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(expected_title(L"Untitled*"), frame->GetTitle().ToStdWstring());
    // A second change must not add a second asterisk.
    change_board();
    EXPECT_EQ(expected_title(L"Untitled*"), frame->GetTitle().ToStdWstring());

    struct path_case {
        std::wstring path;
        std::wstring shown;
    };
    // Both kinds of slash end the folder part, whatever the platform, so "C:\\boards\\b.moodwall"
    // is shown as "b.moodwall".
    const path_case cases[] = {
        {L"/home/user/boards/a.moodwall", L"a.moodwall"},
        {L"C:\\boards\\b.moodwall", L"b.moodwall"},
    };
    for (const path_case& c : cases) {
        // Setting the path does not count as saving, so the asterisk remains and is part of each
        // expected title.
        frame->project_path = c.path;
        frame->update_title();
        EXPECT_EQ(expected_title(c.shown + L"*"), frame->GetTitle().ToStdWstring());
    }
}

TEST_F(main_frame, window_icon_is_the_installed_icon_at_every_size)
{
    // The frame's icon count is checked against this list at the end, so a size added to the frame
    // must be added here as well.
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const wxImage icon = frame_icon_image(size);
        ASSERT_TRUE(icon.IsOk());
        ASSERT_EQ(size, icon.GetWidth());
        ASSERT_EQ(size, icon.GetHeight());
        ASSERT_TRUE(icon.HasAlpha());
        // Rounded corners on a dark board.
        EXPECT_EQ(0, icon.GetAlpha(0, 0));
        EXPECT_EQ(255, icon.GetAlpha(size / 2, size / 2));
        // The file compared is the icon in the build folder, so the picture in the window and the
        // one the desktop shows cannot drift apart.
        const std::string installed = std::string(MW_BINARY_DIR) + "/data/icons/hicolor/" + std::to_string(size) + "x" +
                                      std::to_string(size) + "/apps/moodwall.png";
        wxImage file;
        ASSERT_TRUE(file.LoadFile(wxString::FromUTF8(installed), wxBITMAP_TYPE_PNG));
        ASSERT_EQ(icon.GetSize(), file.GetSize());
        // wxImage keeps colour and alpha in separate blocks, three bytes and one byte to a pixel.
        // At size 16 that is 256 pixels, 768 bytes of colour and 256 of alpha.
        const std::size_t bytes = std::size_t(size) * std::size_t(size);
        EXPECT_EQ(0, std::memcmp(icon.GetData(), file.GetData(), bytes * 3));
        EXPECT_EQ(0, std::memcmp(icon.GetAlpha(), file.GetAlpha(), bytes));
    }
    // A size outside the list gives an invalid image rather than a scaled one.
    EXPECT_FALSE(frame_icon_image(20).IsOk());
    mw_application* frame = start_checked_frame();
    EXPECT_EQ(7u, frame->GetIcons().GetIconCount());
}

TEST_F(main_frame, unmodified_board_is_not_prompted)
{
    mw_application* frame = start_checked_frame();
    // Any message box here would be an unexpected dialog and fail the test.
    EXPECT_TRUE(frame->confirm_save_changes());
}

TEST_F(main_frame, answering_no_drops_the_changes)
{
    mw_application* frame = start_checked_frame();
    change_board();
    wxTEST_DIALOG(EXPECT_TRUE(frame->confirm_save_changes()),
                  expect_save_prompt("Do you want to save changes to Untitled?", wxID_NO));
    // The answer No only lets the caller go on. The flag is not cleared here, and the board is
    // still marked modified when the call returns.
    EXPECT_TRUE(frame->modified());
    EXPECT_TRUE(frame->project_path.empty());
}

TEST_F(main_frame, answering_yes_saves_to_the_project_path_shown_in_full)
{
    mw_application* frame = start_checked_frame();
    const std::wstring path = work.wfile("board.moodwall");
    frame->project_path = path;
    change_board();
    // The prompt shows the full path, so that files of the same name can be told apart, while the
    // title shows only the file name.
    wxTEST_DIALOG(EXPECT_TRUE(frame->confirm_save_changes()),
                  expect_save_prompt(L"Do you want to save changes to " + path + L"?", wxID_SAVE));
    EXPECT_FALSE(frame->modified());
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(expected_title(L"board.moodwall"), frame->GetTitle().ToStdWstring());
}

TEST_F(main_frame, answering_yes_on_untitled_asks_for_a_file)
{
    mw_application* frame = start_checked_frame();
    change_board();
    const std::wstring path = work.wfile("chosen.moodwall");
    // Two dialogs come in turn: Save in the prompt, then the choice of a file because the project
    // has no path yet.
    wxTEST_DIALOG(EXPECT_TRUE(frame->confirm_save_changes()),
                  answer_dialog<mw_save_changes_prompt>(wxID_SAVE),
                  wxExpectModal<wxFileDialog>(wxString(path)));
    EXPECT_EQ(path, frame->project_path);
    EXPECT_FALSE(frame->modified());
    EXPECT_TRUE(file_exists(path));
}

TEST_F(main_frame, cancelling_the_save_dialog_keeps_the_board)
{
    mw_application* frame = start_checked_frame();
    change_board();
    // A false result tells the caller to stop. Save was chosen but nothing was written, so going
    // on would lose the changes.
    wxTEST_DIALOG(EXPECT_FALSE(frame->confirm_save_changes()),
                  answer_dialog<mw_save_changes_prompt>(wxID_SAVE),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_TRUE(frame->modified());
    EXPECT_TRUE(frame->project_path.empty());
    EXPECT_EQ(expected_title(L"Untitled*"), frame->GetTitle().ToStdWstring());
}

TEST_F(main_frame, failed_save_stops_the_caller)
{
    mw_application* frame = start_checked_frame();
    // The folder is not created, so the project has a path and the save goes straight to a write
    // that fails, with no file dialog.
    frame->project_path = work.wfile("missing-folder/board.moodwall");
    change_board();
    // The canvas may report the failure with a box of its own.
    wxTEST_DIALOG(EXPECT_FALSE(frame->confirm_save_changes()),
                  answer_dialog<mw_save_changes_prompt>(wxID_SAVE),
                  wxExpectAny(wxID_OK).Optional());
    EXPECT_TRUE(frame->modified());
}

TEST_F(main_frame, save_routine_tells_cancelled_from_saved)
{
    mw_application* frame = start_checked_frame();
    change_board();
    // Cancelled and failed are told apart here, though confirm_save_changes() answers false to
    // both.
    wxTEST_DIALOG(EXPECT_EQ(save_result::cancelled, frame->save_project()),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    const std::wstring path = work.wfile("routine.moodwall");
    frame->project_path = path;
    EXPECT_EQ(save_result::saved, frame->save_project());  // a known path asks nothing
    EXPECT_TRUE(file_exists(path));
    frame->project_path = work.wfile("no/such/folder/x.moodwall");
    wxTEST_DIALOG(EXPECT_EQ(save_result::failed, frame->save_project()), wxExpectAny(wxID_OK).Optional());
}

TEST_F(main_frame, close_with_cancelled_save_keeps_the_window_open)
{
    mw_application* frame = start_checked_frame();
    frame->Show();
    change_board();
    // The close is refused through the same prompt as New and Open, so a save the user cancelled
    // keeps the window and its board.
    wxTEST_DIALOG(frame->Close(),
                  answer_dialog<mw_save_changes_prompt>(wxID_SAVE),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(frame_closed());
    EXPECT_TRUE(frame->modified());

    // A forced close (the Exit command) is held back the same way.
    wxTEST_DIALOG(frame->Close(true),
                  answer_dialog<mw_save_changes_prompt>(wxID_SAVE),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(frame_closed());
}

TEST_F(main_frame, close_after_no_destroys_the_window)
{
    mw_application* frame = start_checked_frame();
    frame->Show();
    change_board();
    // From here on the frame pointer must not be used; frame_closed() is asked instead.
    wxTEST_DIALOG(frame->Close(), answer_dialog<mw_save_changes_prompt>(wxID_NO));
    EXPECT_TRUE(frame_closed());
}

// Once the prompt is up and waiting (shown for real, not through the test hook), does
// to it what the user would.
void when_the_prompt_shows(std::function<void(mw_save_changes_prompt&)> act, int tries = 500)
{
    // Must be called before the code that opens the prompt, since that call blocks. The function
    // is queued and runs from the prompt's own modal event loop. The captures are copies, because
    // this function has returned by the time they are used.
    wxTheApp->CallAfter([act, tries] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* prompt = dynamic_cast<mw_save_changes_prompt*>(window); prompt && prompt->IsModal()) {
                // The prompt is acted on only once it is modal, as before that there is no modal
                // loop for an answer to end. Returning afterwards keeps the action from running
                // twice.
                act(*prompt);
                return;
            }
        // Looks again on a later pass of the event loop, with one try fewer. The count ends the
        // chain if no prompt ever appears: starting from 500, it looks 501 times at most.
        if (tries > 0)
            when_the_prompt_shows(act, tries - 1);
    });
}

void click(mw_save_changes_prompt& prompt, int id)
{
    wxWindow* button = prompt.FindWindow(id);
    // A failed assertion leaves only this function, so the prompt would get no click and stay
    // open.
    ASSERT_NE(nullptr, button);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // Command events travel from the button up to its parents, so the dialog handles this as it
    // would a real press.
    button->GetEventHandler()->ProcessEvent(event);
}

void press_escape(mw_save_changes_prompt& prompt)
{
    // Escape reaches a dialog as a char hook event, before normal key handling. Sending it
    // straight to the prompt makes the test independent of which window has the keyboard focus.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&prompt);
    prompt.GetEventHandler()->ProcessEvent(key);
}

// The prompt once had only Yes and No, and Escape or its close box answered No: the
// window closed and the changes were gone. Now only Save and Don't Save let it go on.
TEST_F(main_frame, the_prompt_offers_save_dont_save_and_cancel_and_escape_or_its_close_box_cancel)
{
    mw_application* frame = start_checked_frame();
    frame->Show();
    const std::wstring path = work.wfile("board.moodwall");
    frame->project_path = path;
    const struct {
        const char* name;
        std::function<void(mw_save_changes_prompt&)> act;
        // The first flag is what confirm_save_changes() must return, the second whether the file
        // gets written. Don't Save is the case where they differ: it goes on with nothing saved.
        bool goes_on, saved;
    } cases[] = {
        {"Save", [](mw_save_changes_prompt& p) { click(p, wxID_SAVE); }, true, true},
        {"Don't Save", [](mw_save_changes_prompt& p) { click(p, wxID_NO); }, true, false},
        {"Cancel", [](mw_save_changes_prompt& p) { click(p, wxID_CANCEL); }, false, false},
        {"Escape", press_escape, false, false},
        {"close box", [](mw_save_changes_prompt& p) { p.Close(); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed each round, so finding it afterwards means that this round wrote it.
        // The board is changed again because the Save round cleared the flag.
        std::filesystem::remove(to_utf8(path));
        change_board();
        const std::uint32_t background = frame->board.background;
        std::vector<wxString> labels;
        // The lambda holds references to this round's locals. It runs inside the
        // confirm_save_changes() call below, while they are still alive.
        when_the_prompt_shows([&](mw_save_changes_prompt& prompt) {
            EXPECT_EQ("Save Changes?", prompt.GetTitle());
            EXPECT_EQ(L"Do you want to save changes to " + path + L"?", prompt.text().ToStdWstring());
            // The button labels may carry an ampersand for the keyboard shortcut, which is
            // stripped so that the plain words can be compared.
            for (int id : {wxID_SAVE, wxID_NO, wxID_CANCEL})
                labels.push_back(wxControl::RemoveMnemonics(prompt.FindWindow(id)->GetLabel()));
            c.act(prompt);
        });
        EXPECT_EQ(c.goes_on, frame->confirm_save_changes());
        // This also shows that the queued function ran, since the list would otherwise be empty.
        EXPECT_EQ((std::vector<wxString>{"Save", "Don't Save", "Cancel"}), labels);
        EXPECT_EQ(c.saved, file_exists(path));
        EXPECT_EQ(!c.saved, frame->modified());
        EXPECT_EQ(background, frame->board.background);
    }

    // Escape when the window closes: it stays, with its board.
    change_board();
    // The prompt is now reached by closing the window: first an ordinary close answered with
    // Escape, then a forced one answered with the prompt's close box. Neither may destroy the
    // frame.
    when_the_prompt_shows(press_escape);
    frame->Close();
    EXPECT_FALSE(frame_closed());
    EXPECT_TRUE(frame->modified());
    when_the_prompt_shows([](mw_save_changes_prompt& p) { p.Close(); });
    frame->Close(true);
    EXPECT_FALSE(frame_closed());
}

TEST_F(main_frame, first_run_writes_default_settings_and_geometry)
{
    mw_application* frame = start_checked_frame();
    EXPECT_TRUE(file_exists(settings_file()));
    EXPECT_EQ(64, frame->stored_position_x());
    EXPECT_EQ(64, frame->stored_position_y());
    EXPECT_EQ(1024, frame->stored_width());
    EXPECT_EQ(768, frame->stored_height());
    EXPECT_FALSE(frame->stored_maximized());
    EXPECT_EQ(L"default", frame->stored_perspective());
    EXPECT_EQ(wxSize(1024, 768), frame->GetSize());
    // The values above come from memory. This reads the file, to show that the defaults were
    // written to disk during the start itself.
    const std::string text = read_bytes(to_utf8(settings_file()));
    EXPECT_NE(std::string::npos, text.find("<settings>"));
    EXPECT_NE(std::string::npos, text.find("maximized=\"false\""));
    EXPECT_NE(std::string::npos, text.find("data=\"default\""));
}

TEST_F(main_frame, stored_layout_is_restored_and_completed)
{
    const std::string folder = config.file("Moodwall");
    ASSERT_TRUE(platform::make_directory(folder));
    // No "perspective" element and no "maximized" flag: both get their defaults.
    write_bytes(folder + "/settings.xml",
                "<?xml version=\"1.0\" ?>\n<settings>\n    <window>\n"
                "        <position x=\"40\" y=\"50\" />\n        <size x=\"700\" y=\"500\" />\n"
                "    </window>\n</settings>\n");
    mw_application* frame = start_checked_frame();
    EXPECT_EQ(700, frame->stored_width());
    EXPECT_EQ(500, frame->stored_height());
    EXPECT_FALSE(frame->stored_maximized());
    EXPECT_EQ(L"default", frame->stored_perspective());
    // The stored size must reach the window too, not only the values read from the file.
    EXPECT_EQ(wxSize(700, 500), frame->GetSize());
}

TEST_F(main_frame, a_position_on_no_screen_is_not_restored)
{
    const std::string folder = config.file("Moodwall");
    ASSERT_TRUE(platform::make_directory(folder));
    // Stored while a second monitor was attached.
    write_bytes(folder + "/settings.xml",
                "<?xml version=\"1.0\" ?>\n<settings>\n    <window>\n"
                "        <position x=\"3000\" y=\"200\" />\n        <size x=\"700\" y=\"500\" />\n"
                "    </window>\n</settings>\n");
    mw_application* frame = start_checked_frame();
    // At x 3000 the window would lie outside the screen, so the position falls back to the default
    // 64, 64. The stored size is still good and is kept: only the unusable part is replaced.
    EXPECT_EQ(wxRect(64, 64, 700, 500), frame->GetRect());
}

TEST_F(main_frame, stored_perspective_hides_a_pane)
{
    std::wstring perspective;
    {
        // This pointer shadows the fixture's member, and its block ends right after close_frame(),
        // so the destroyed frame cannot be used by mistake below.
        mw_application* frame = start_checked_frame();
        frame->dock_manager.GetPane("Properties").Hide();
        // Hide() only marks the pane, and Update() applies it to the layout.
        frame->dock_manager.Update();
        perspective = frame->dock_manager.SavePerspective().ToStdWstring();
        // The layout has to be handed to the stored settings before the frame closes, because the
        // destructor writes what is stored there.
        frame->set_stored_perspective(perspective);
        close_frame();  // the destructor writes the settings once more
    }
    mw_application* frame = start_checked_frame();
    // The second frame starts in the same config folder, so it reads what the first one wrote.
    EXPECT_EQ(perspective, frame->stored_perspective());
    EXPECT_FALSE(frame->dock_manager.GetPane("Properties").IsShown());
    // A pane that was left visible shows that the layout as a whole was restored, not that the
    // panels were all hidden.
    EXPECT_TRUE(frame->dock_manager.GetPane("Elements").IsShown());
}

TEST_F(main_frame, unwritable_settings_are_reported_once_and_never_saved)
{
    // A folder where settings.xml should be: it can be neither read nor replaced.
    const std::string folder = config.file("Moodwall");
    ASSERT_TRUE(platform::make_directory(folder));
    ASSERT_TRUE(platform::make_directory(folder + "/settings.xml"));
    // The start itself must still succeed: start_checked_frame() expects that, so unusable
    // settings cost the user a message and not the program.
    wxTEST_DIALOG(start_checked_frame(),
                  expect_message("Error", "Unable to load or create settings.  Please check read-only status.",
                                 wxID_OK));
    // The empty folder name marks that there is nowhere to save.
    EXPECT_TRUE(frame->settings_folder.empty());
    // Later layout saves do nothing, so no further box appears.
    frame->save_window_layout();
    // The defaults are still held in memory, so the window has a size to use.
    EXPECT_EQ(1024, frame->stored_width());
}

TEST_F(main_frame, a_read_only_settings_file_is_read_but_never_replaced)
{
    const std::string folder = config.file("Moodwall");
    ASSERT_TRUE(platform::make_directory(folder));
    const std::string stored = "<?xml version=\"1.0\" ?>\n<settings>\n    <window>\n"
                               "        <position x=\"10\" y=\"20\" />\n"
                               "        <size x=\"900\" y=\"700\" maximized=\"false\" />\n"
                               "        <perspective data=\"default\" />\n"
                               "    </window>\n</settings>\n";
    write_bytes(folder + "/settings.xml", stored);
    // Leaves the owner the right to read and takes away the right to write.
    std::filesystem::permissions(folder + "/settings.xml", std::filesystem::perms::owner_read);
    start_checked_frame();
    // Unlike the unreadable case above, the folder stays set, so a later save is tried and reports
    // its failure.
    EXPECT_FALSE(frame->settings_folder.empty());
    EXPECT_EQ(900, frame->stored_width());
    wxTEST_DIALOG(frame->save_window_layout(),
                  expect_message("Error", "Unable to save settings.  Please check read-only status.", wxID_OK));
    // The file must be left byte for byte as it was, even though the save was attempted.
    EXPECT_EQ(stored, read_bytes(folder + "/settings.xml"));
}

// A drag of the window sends a stream of move and size events; settings.xml (written
// and synced to disk each time) is written once the window is still, and at closing.
TEST_F(main_frame, settings_are_written_once_the_window_is_still)
{
    ASSERT_TRUE(start_shown_frame());
    const std::string file = to_utf8(settings_file());
    // Taking the start's own file away makes its presence the sign of a new write.
    std::filesystem::remove(file);
    // Each write is counted and taken away. A write needs the window still for half a
    // second, so a loaded machine may write a few times in a slow drag, never once a move.
    constexpr long quiet_ms = 500;
    int writes = 0;
    wxStopWatch moving;
    for (int step = 1; step <= 10; ++step) {
        // Each step changes both position and size. The last one, step 10, gives x 200 and width
        // 710, the values looked for below.
        frame->SetSize(100 + 10 * step, 90, 700 + step, 500);
        wxYield();
        // remove() returns true only if there was a file, so a single call both detects the write
        // and clears the way for the next.
        if (std::filesystem::remove(file))
            ++writes;
    }
    // Allows one write for each full half second that the drag lasted. A drag of 120 ms allows
    // none, and one of 1300 ms allows two.
    EXPECT_LE(writes, moving.Time() / quiet_ms) << "written while the window was moving";
    // The last move and size events may come late, and each restarts the wait: the final
    // values are written in the end.
    const auto final_values = [&] {
        // The file was taken away after each write, so it may not exist yet and is read only if it
        // does.
        const std::string written = std::filesystem::exists(file) ? read_bytes(file) : std::string();
        return written.find("<position x=\"200\" y=\"90\" />") != std::string::npos &&
               written.find("x=\"710\" y=\"500\"") != std::string::npos;
    };
    wxStopWatch waiting;
    // The yield lets pending window events and the delayed write run, and the short sleep keeps
    // the loop from using the whole processor. The limit of 20 seconds turns a missing write into
    // a failed check instead of a hang.
    while (!final_values() && waiting.Time() < 20000) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_TRUE(final_values()) << (std::filesystem::exists(file) ? read_bytes(file) : "not written");

    // Closing does not wait.
    frame->SetSize(120, 110, 640, 480);
    // Lets the move and size events arrive first, so that the close has the new position to write.
    wxYield();
    frame->Close();
    EXPECT_NE(read_bytes(file).find("<position x=\"120\" y=\"110\" />"), std::string::npos);
}

TEST_F(main_frame, failed_start_leaves_existing_settings_alone)
{
    const std::string folder = config.file("Moodwall");
    ASSERT_TRUE(platform::make_directory(folder));
    const std::string stored = "<?xml version=\"1.0\" ?>\n<settings>\n    <window>\n"
                               "        <size x=\"900\" y=\"700\" maximized=\"false\" />\n"
                               "    </window>\n</settings>\n";
    write_bytes(folder + "/settings.xml", stored);
    {
        // Built directly and not started, so the test owns the frame and deletes it. The name
        // hides the fixture's own pointer.
        auto* frame = new mw_application();
        // A frame whose start-up stops before the settings were read must not write them.
        frame->settings_folder = from_utf8(folder) + L"/";
        // The destructor normally writes the settings. The folder was set by hand above, so an
        // empty folder name cannot be what holds the write back.
        delete frame;
    }
    EXPECT_EQ(stored, read_bytes(folder + "/settings.xml"));
}

TEST(app_folders, settings_folder_is_made_under_the_config_folder)
{
    temp_folder root;
    struct folder_case {
        std::string config;  // relative to root; "" = unset XDG_CONFIG_HOME and HOME
        std::wstring expected;
    };
    const std::wstring base = from_utf8(root.path());
    // A plain file stands where a folder would be needed, so nothing can be made below "/blocked".
    write_bytes(root.file("blocked"), "x");
    ASSERT_TRUE(platform::make_directory(root.file("file-in-way")));
    write_bytes(root.file("file-in-way/Moodwall"), "x");
    // The order matters: the second row repeats the first to show that a folder already made is
    // accepted. The last two rows fall back to the program folder passed in.
    const folder_case cases[] = {
        {"/cfg", base + L"/cfg/Moodwall/"},                // config folder itself is made
        {"/cfg", base + L"/cfg/Moodwall/"},                // and found again
        {"/blocked/cfg", L"/program/"},                    // cannot be made: program folder
        {"/file-in-way", L"/program/"},                    // "Moodwall" is a file
    };
    const char* old_config = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string, since the pointer from getenv() need not stay valid once setenv() has
    // changed the variable.
    const std::string saved = old_config ? old_config : "";
    for (const folder_case& c : cases) {
        SCOPED_TRACE(c.config);
        ::setenv("XDG_CONFIG_HOME", (root.path() + c.config).c_str(), 1);
        EXPECT_EQ(c.expected, find_settings_folder(L"/program/"));
    }
    // The returned name alone would not prove that the folder was made, so the disk is checked as
    // well.
    EXPECT_TRUE(directory_exists(base + L"/cfg/Moodwall"));
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

} // namespace
} // namespace quorvel

/*
 * Tests which folder the file dialogs start in, by running menu commands against a home folder and
 * configuration made for the test. The first test walks down the fallbacks: project folder, folder
 * used last, Pictures, home. The second shows that inserting an image uses and updates the same
 * last folder. The steps within a test build on each other, so their order matters.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "export_options_answer.h"
#include "menu_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;

// Home is a folder of the test's own, with Pictures set in user-dirs.dirs.
class dialog_folders : public menu_commands {
protected:
    void SetUp() override
    {
        // Copied before setenv, which may invalidate the pointer getenv returned; the test for
        // null matters because a string cannot be built from a null pointer.
        saved_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", home.path().c_str(), 1);
        std::filesystem::create_directories(home.file("Photos"));
        write_bytes(config.file("user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Photos\"\n");
        for (const char* folder : {"one", "two"})
            std::filesystem::create_directories(work.file(folder));
        // Comes last, so that whatever the base class starts already finds the test's HOME and
        // user-dirs.dirs.
        menu_commands::SetUp();
    }
    void TearDown() override
    {
        // The base class is torn down while HOME still names the test's folder.
        menu_commands::TearDown();
        ::setenv("HOME", saved_home_.c_str(), 1);
    }

    std::wstring in(const std::string& name) const { return work.wfile(name); }

    temp_folder home;

private:
    std::string saved_home_;
};

TEST_F(dialog_folders, project_folder_then_last_folder_then_pictures_then_home)
{
    const std::wstring pictures = from_utf8(home.path()) + L"/Photos/";
    EXPECT_EQ(frame->dialog_folder(), pictures);

    // A board saved in one/ to open.
    frame->board.board_width = 90;
    ASSERT_TRUE(save_project(frame->board, in("one/trip.moodwall")));
    // No project is open yet, so this dialog starts in Pictures. Its answer both opens the project
    // and makes one/ the last folder.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)),
                  expect_file_dialog("Open Project...", wxString(project_file_filter), wxString(pictures),
                                     wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxString(in("one/trip.moodwall"))));
    ASSERT_EQ(frame->project_path, in("one/trip.moodwall"));

    // Export starts in the project's folder with its name; a JPEG into two/.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)),
                  expect_file_dialog("Export Image...", wxString(export_picture_filter()), wxString(in("one/")),
                                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxString(in("two/trip.jpg")), wxID_OK,
                                     "trip.png"),
                  answer_export_options(100, 90, false));
    // The export made two/ the last folder, yet the next dialog is expected in one/: an open
    // project's folder goes before the last one.
    ASSERT_TRUE(file_exists(in("two/trip.jpg")));
    // The next export offers the kind of file chosen last.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)),
                  expect_file_dialog("Export Image...", wxString(export_picture_filter()), wxString(in("one/")),
                                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxString(), wxID_CANCEL, "trip.jpg"));

    // Without a project: the folder used last, also in the next run.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_new_project)), answer_board_dialog<mw_new_project>(100, 100, 0xFF000000));
    // Cancelling leaves the last folder alone, so the export after it is again expected in two/.
    // The name "Untitled.jpg" shows that the file kind outlives the project too.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project)),
                  expect_file_dialog("Save Project...", wxString(project_file_filter), wxString(in("two/")),
                                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxString(), wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)),
                  expect_file_dialog("Export Image...", wxString(export_picture_filter()), wxString(in("two/")),
                                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxString(), wxID_CANCEL, "Untitled.jpg"));
    // The new project was never written to a file, so it is marked saved before the frame closes.
    frame->edits.mark_saved();
    close_frame();
    ASSERT_TRUE(start_frame());
    EXPECT_EQ(frame->dialog_folder(), in("two/"));

    // A folder that is gone is passed over; so is a Pictures folder that is gone.
    std::filesystem::remove_all(work.file("two"));
    // one/ still exists but is not returned: just the latest folder is remembered, and Pictures
    // comes next.
    EXPECT_EQ(frame->dialog_folder(), pictures);
    std::filesystem::remove_all(home.file("Photos"));
    EXPECT_EQ(frame->dialog_folder(), from_utf8(home.path()) + L"/");
}

TEST_F(dialog_folders, insert_image_starts_where_the_others_do_and_moves_them)
{
    const std::wstring pictures = from_utf8(home.path()) + L"/Photos/";
    wxTEST_DIALOG(frame->insert_image(false),
                  expect_file_dialog("Open Image...", "", wxString(pictures), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                                     wxString(in("one/absent.png"))),
                  expect_message("Load Error", ""));
    // The chosen file does not exist and loading it fails, yet the folder moves: the choice in the
    // dialog counts, not the success of the load.
    EXPECT_EQ(frame->dialog_folder(), in("one/"));
}

} // namespace
} // namespace quorvel

// Opening, inserting, exporting and dropping run on a thread behind a progress dialog;
// its Cancel leaves the board, the project and the files as they were.
#include <chrono>
#include <string>

#include "canvas/mw_dnd_file.h"
#include "elements/element_fixtures.h"
#include "export_options_answer.h"
#include "menu_fixture.h"
#include "platform/progress_dialog.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;

// Each test runs commands on one small saved board. `before` holds its state as text, and the
// cancel test compares against it after every command.
class progress_dialog_ui : public menu_commands {
protected:
    void SetUp() override
    {
        menu_commands::SetUp();
        // The dialog shows at once, so that every run meets it.
        set_progress_delay(std::chrono::milliseconds(0));
        // The delay is already zero here, yet this save answers a file dialog and nothing else:
        // saving brings up no progress dialog.
        save_small_board(kept);
        // Gives the snapshot a real selection, so a cancelled command that drops it is noticed.
        frame->edits.select(frame->board.text_blocks->id_at(0));
        // Another size than the kept board and one picture, 20 x 10, so a test can tell that this
        // project was opened and its picture read.
        write_bytes(work.file("other.moodwall"),
                    "<?xml version=\"1.0\" ?>\n<settings type=\"olma\" version=\"1\" width=\"300\" height=\"200\" "
                    "background=\"0\"><block type=\"image_block\" filename=\"" + work.file("blue.bmp") +
                        "\" placement_left=\"0\" placement_right=\"20\" placement_top=\"0\" "
                        "placement_bottom=\"10\" mask_type=\"0\" mask_scale=\"0\" distance_scale=\"0\"/></settings>\n");
        write_bytes(work.file("blue.bmp"), solid_bmp(20, 10, 0x2040E0));
        // Stands in the export's way: it brings up the overwrite question, and its text shows
        // whether a cancelled export touched the file.
        write_bytes(work.file("out.png"), "before");
        // Taken last, since the save, the selection and out.png all go into it.
        before = board_state();
    }

    void TearDown() override
    {
        // The delay outlasts the fixture. An hour keeps the dialog away from tests that do not
        // expect it.
        set_progress_delay(std::chrono::hours(1));
        menu_commands::TearDown();
    }

    // Everything a cancelled command must leave alone.
    std::wstring board_state()
    {
        // Joined into one string so that a single comparison covers everything, with the bars
        // keeping neighbouring numbers apart.
        std::wstring state = title() + L"|" + frame->project_path + L"|" +
                             std::to_wstring(frame->board.board_width) + L"|" +
                             std::to_wstring(frame->board.image_blocks->size()) + L"|" +
                             std::to_wstring(frame->edits.selection().first().value) + L"|" +
                             std::to_wstring(frame->edits.can_undo()) + L"|" + std::to_wstring(frame->modified());
        // Opening a project could add to this list even when the board itself stays the same.
        for (const std::wstring& recent : frame->recent_projects())
            state += L"|" + recent;
        return state + L"|" + from_utf8(read_bytes(work.file("out.png")));
    }

    // Hands the file straight to the canvas's drop target, without a real drag. The result is the
    // target's own answer: false for a cancelled drop, true for an applied one.
    bool drop(const wxString& path)
    {
        wxArrayString files;
        files.Add(path);
        return dynamic_cast<mw_dnd_file*>(frame->canvas->GetDropTarget())->OnDropFiles(20, 20, files);
    }

    // Can use `work` in its initializer because members of the base class are constructed first.
    const std::wstring kept = work.wfile("kept.moodwall");
    std::wstring before;
};

// `run` gives true even for a cancelled command, as it says only that the menu item was there and
// enabled. What was cancelled shows in the state.
TEST_F(progress_dialog_ui, cancel_leaves_board_project_and_files_as_they_were)
{
    const wxString blue(work.wfile("blue.bmp"));
    // The dialogs are answered in the order listed. No save question comes first, because the
    // board was just saved.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)), wxExpectModal<wxFileDialog>(wxString(work.wfile("other.moodwall"))),
                  answer_dialog<mw_progress_dialog>(wxID_CANCEL));
    EXPECT_EQ(board_state(), before) << "open";

    wxTEST_DIALOG(EXPECT_TRUE(run(id_insert_image)), wxExpectModal<wxFileDialog>(blue),
                  answer_dialog<mw_progress_dialog>(wxID_CANCEL));
    EXPECT_EQ(board_state(), before) << "insert";

    // Four dialogs in a row: file name, overwrite question, export options, progress. Cancelling
    // the last must still leave the old out.png.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(work.wfile("out.png"))),
                  expect_message("Export Image...", "", wxID_YES), answer_export_options(100, 90, false),
                  answer_dialog<mw_progress_dialog>(wxID_CANCEL));
    EXPECT_EQ(board_state(), before) << "export";

    wxTEST_DIALOG(EXPECT_FALSE(drop(blue)), answer_dialog<mw_progress_dialog>(wxID_CANCEL));
    EXPECT_EQ(board_state(), before) << "drop";
}

// The steps build on one another: one picture after the insert, two after the drop, and a modified
// board when the other project is opened.
TEST_F(progress_dialog_ui, work_that_ends_behind_the_dialog_is_applied_as_without_it)
{
    const wxString blue(work.wfile("blue.bmp"));
    // wxID_OK is the result the progress dialog gives when the work has ended, so the command goes
    // on to apply it.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_insert_image)), wxExpectModal<wxFileDialog>(blue),
                  answer_dialog<mw_progress_dialog>(wxID_OK));
    ASSERT_EQ(frame->board.image_blocks->size(), 1u);
    EXPECT_EQ(frame->edits.undo_name(), L"Insert Picture");

    wxTEST_DIALOG(EXPECT_TRUE(drop(blue)), answer_dialog<mw_progress_dialog>(wxID_OK));
    EXPECT_EQ(frame->board.image_blocks->size(), 2u);

    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(work.wfile("out.png"))),
                  expect_message("Export Image...", "", wxID_YES), answer_export_options(100, 90, false),
                  answer_dialog<mw_progress_dialog>(wxID_OK));
    // Bytes 1 to 3 of a PNG file spell its name. The old text would give "efo" here.
    EXPECT_EQ(read_bytes(work.file("out.png")).substr(1, 3), "PNG");

    // The inserted pictures left the board modified, so the save question now comes before the
    // file dialog.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)),
                  expect_save_prompt(L"Do you want to save changes to " + kept + L"?", wxID_NO),
                  wxExpectModal<wxFileDialog>(wxString(work.wfile("other.moodwall"))),
                  answer_dialog<mw_progress_dialog>(wxID_OK));
    EXPECT_EQ(frame->project_path, work.wfile("other.moodwall"));
    EXPECT_EQ(frame->board.board_width, 300);
    // One picture, not three: the opened project replaced the board with its two pictures.
    ASSERT_EQ(frame->board.image_blocks->size(), 1u);
    EXPECT_EQ(frame->board.image_blocks->blocks()[0]->picture().width(), 20);
}

TEST_F(progress_dialog_ui, the_dialog_ends_itself_when_the_work_has_ended)
{
    // Shown for real, no answer given: it must close on its own.
    const std::wstring path = work.wfile("other.moodwall");
    // With no hook installed the dialog runs its own modal loop, so this call returns only once
    // that loop has ended.
    EXPECT_TRUE(frame->open_project(path));
    EXPECT_EQ(frame->project_path, path);
    EXPECT_EQ(frame->board.board_width, 300);
}

} // namespace
} // namespace quorvel

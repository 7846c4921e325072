/*
 * Runs the New, Open, Save, Save As and Export commands on a live frame and checks what each
 * leaves behind. A test puts the fixture's frame into a known state, runs a command inside
 * wxTEST_DIALOG, then compares the board, the project path, the modified flag, the title and the
 * bytes on disk. The answers given to wxTEST_DIALOG are used in the order listed, so they also fix
 * the order in which the dialogs must appear. The closing tests call the file name helpers
 * directly, without the menu.
 */
#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/imagpng.h>

#include "export_options_answer.h"
#include "menu_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;

TEST_F(menu_commands, new_project_cancelled_leaves_board_path_and_flag)
{
    const std::wstring path = work.wfile("kept.moodwall");
    save_small_board(path);
    const std::wstring before = title();
    // run() gives true although the dialog was cancelled, so its result does not tell whether the
    // command changed the board. That is read from the checks below.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_new_project)), answer_dialog<mw_new_project>(0));
    EXPECT_EQ(120, frame->board.board_width);
    EXPECT_EQ(90, frame->board.board_height);
    EXPECT_EQ(0xFF102030u, frame->board.background);
    EXPECT_EQ(1u, frame->board.text_blocks->blocks().size());
    EXPECT_EQ(path, frame->project_path);
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(before, title());
    EXPECT_EQ(expected_title(120, 90, L"kept.moodwall"), title());
}

// An empty new board holds nothing to lose: it is not marked modified, and closing it asks nothing.
TEST_F(menu_commands, new_project_makes_an_untitled_board_with_nothing_to_save)
{
    // Saving first leaves the old board unmodified, so New Project goes straight to its own dialog
    // with no save prompt before it.
    save_small_board(work.wfile("old.moodwall"));
    wxTEST_DIALOG(EXPECT_TRUE(run(id_new_project)), answer_board_dialog<mw_new_project>(300, 200, 0xFF00FF00));
    EXPECT_EQ(300, frame->board.board_width);
    EXPECT_EQ(200, frame->board.board_height);
    EXPECT_EQ(0xFF00FF00u, frame->board.background);
    EXPECT_TRUE(frame->board.text_blocks->blocks().empty());
    EXPECT_TRUE(frame->project_path.empty());
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(expected_title(300, 200, L"Untitled"), title());
    // No prompt is expected: one shown would fail the test.
    EXPECT_TRUE(frame->confirm_save_changes());
    // The first change marks it.
    frame->insert_text(false);
    EXPECT_EQ(expected_title(300, 200, L"Untitled*"), title());
}

// Choosing Save on an untitled board leads to the file dialog. Cancelling that must cancel the
// whole command, not just the save, or the unsaved board would be replaced.
TEST_F(menu_commands, yes_and_a_cancelled_save_keep_the_board_for_new_and_open)
{
    frame->insert_text(false);
    ASSERT_TRUE(frame->modified());
    const int width = frame->board.board_width;
    // Both commands run on the same board in turn. The second pass depends on the first having
    // kept the one text block, the empty path and the modified flag.
    for (int id : {id_new_project, id_open_project}) {
        SCOPED_TRACE(id);
        // Neither the New Project nor the Open Project dialog follows: the board must survive.
        wxTEST_DIALOG(EXPECT_TRUE(run(id)),
                      expect_save_prompt("Do you want to save changes to Untitled?", wxID_SAVE),
                      wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
        EXPECT_EQ(1u, frame->board.text_blocks->blocks().size());
        EXPECT_EQ(width, frame->board.board_width);
        EXPECT_TRUE(frame->project_path.empty());
        EXPECT_TRUE(frame->modified());
        EXPECT_EQ(expected_title(L"Untitled*"), title());
    }
}

TEST_F(menu_commands, open_project_reads_the_board_and_names_it)
{
    const std::wstring path = work.wfile("board.moodwall");
    save_small_board(path);
    // The board in memory is made to differ from the saved file: width 640 against 120, and no
    // text block against one. The checks after opening can then pass only if the file was really
    // read. With the path cleared, the prompt speaks of Untitled.
    frame->project_path.clear();
    frame->board.board_width = 640;
    frame->board.text_blocks->clear();
    change_board();
    // The prompt comes before the file dialog, and No lets the command go on without writing the
    // old board.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)),
                  expect_save_prompt("Do you want to save changes to Untitled?", wxID_NO),
                  expect_file_dialog("Open Project...", wxString(project_file_filter), wxString(folder()),
                                     wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxString(path)));
    EXPECT_EQ(path, frame->project_path);
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(120, frame->board.board_width);
    EXPECT_EQ(1u, frame->board.text_blocks->blocks().size());
    EXPECT_EQ(expected_title(120, 90, L"board.moodwall"), title());
    // The opened board starts a history of its own.
    EXPECT_FALSE(frame->edits.can_undo());
}

TEST_F(menu_commands, open_of_a_bad_file_leaves_path_and_flag)
{
    const std::wstring kept = work.wfile("kept.moodwall");
    save_small_board(kept);
    struct bad_case {
        const char* name;
        const char* bytes;
    };
    // One file is not XML at all; the other is well formed but has a different root element. Both
    // must be refused with the same kind of box.
    const bad_case cases[] = {
        {"garbage.moodwall", "this is not XML"},
        {"other.moodwall", "<?xml version=\"1.0\" ?>\n<settings type=\"other\" version=\"1\" />\n"},
    };
    for (bool modified : {false, true}) {
        for (const bad_case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (modified ? " modified" : ""));
            write_bytes(work.file(c.name), c.bytes);
            // Both states are set afresh each round, because the frame and its history live on
            // through all four combinations.
            if (modified)
                change_board();
            else
                frame->edits.mark_saved();
            const std::wstring before = title();
            if (modified) {
                // No was answered before the load failed, yet the changes must still be there and
                // still count as unsaved. Dropping the flag at the prompt would break the check of
                // modified() below.
                wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)),
                              expect_save_prompt(L"Do you want to save changes to " + kept + L"?", wxID_NO),
                              wxExpectModal<wxFileDialog>(wxString(work.wfile(c.name))),
                              expect_message("Load Error", "", wxID_OK));
            } else {
                wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)),
                              wxExpectModal<wxFileDialog>(wxString(work.wfile(c.name))),
                              expect_message("Load Error", "", wxID_OK));
            }
            EXPECT_EQ(kept, frame->project_path);
            EXPECT_EQ(modified, frame->modified());
            EXPECT_EQ(120, frame->board.board_width);
            EXPECT_EQ(before, title());
        }
    }
}

TEST_F(menu_commands, open_cancelled_changes_nothing)
{
    wxTEST_DIALOG(EXPECT_TRUE(run(id_open_project)), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_TRUE(frame->project_path.empty());
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(expected_title(L"Untitled"), title());
}

TEST_F(menu_commands, save_over_a_known_path_writes_without_asking)
{
    const std::wstring path = work.wfile("known.moodwall");
    // The file starts with known bytes, so a save that quietly did nothing would be noticed.
    write_bytes(to_utf8(path), "old bytes");
    frame->project_path = path;
    frame->insert_text(false);
    ASSERT_TRUE(frame->modified());
    EXPECT_TRUE(run(id_save_project));  // any dialog here fails the test
    const std::string written = read_bytes(to_utf8(path));
    EXPECT_NE("old bytes", written);
    // Finding the inserted block shows that the present board was written, not merely that the old
    // bytes are gone.
    EXPECT_NE(std::string::npos, written.find("text_block"));
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(path, frame->project_path);
    EXPECT_EQ(expected_title(L"known.moodwall"), title());
}

TEST_F(menu_commands, save_of_untitled_asks_and_adds_the_extension)
{
    change_board();
    // The dialog hands back "typed", and the extension is added after it closes: the file on disk
    // and the project path both become "typed.moodwall", and no file named plain "typed" is left.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project)),
                  expect_file_dialog("Save Project...", wxString(project_file_filter), wxString(folder()),
                                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxString(work.wfile("typed"))));
    const std::wstring path = work.wfile("typed.moodwall");
    EXPECT_EQ(path, frame->project_path);
    EXPECT_TRUE(file_exists(path));
    EXPECT_FALSE(file_exists(work.wfile("typed")));
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(expected_title(L"typed.moodwall"), title());
}

TEST_F(menu_commands, save_as_cancelled_leaves_the_path_empty)
{
    change_board();
    // Cancelling the menu's own Save ends quietly.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project)), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_TRUE(frame->project_path.empty());
    EXPECT_TRUE(frame->modified());
    // Save on an untitled board and Save As both ask for a file, and cancelling either must leave
    // the same state.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_TRUE(frame->project_path.empty());
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(expected_title(L"Untitled*"), title());

}

// A Save As that is cancelled or fails leaves the project where it was: the title, the next
// Save and the name Export offers all go on naming its file.
TEST_F(menu_commands, save_as_cancelled_or_failed_keeps_the_project_path)
{
    const std::wstring path = work.wfile("bound.moodwall");
    save_small_board(path);
    // The folder in this path is not created, so writing there fails while the bound project's own
    // file stays writable.
    const std::wstring unwritable = work.wfile("no such folder/other.moodwall");
    // Each way of not saving is kept as a function, since the two need different lists of expected
    // dialogs. The lambdas capture locals by reference and are called within this test.
    const struct {
        const char* name;
        std::function<void()> save_as;
    } cases[] = {
        {"cancelled", [&] {
             wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
         }},
        {"failed", [&] {
             wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(unwritable)),
                           expect_message("Save Error", wxString()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Save at the end of each round clears the flag, so the board is changed again before
        // the next one.
        change_board();
        c.save_as();
        EXPECT_EQ(path, frame->project_path);
        EXPECT_TRUE(frame->modified());
        EXPECT_EQ(expected_title(L"bound.moodwall*"), title());
        // The offered name is the project's file name with its extension replaced:
        // "bound.moodwall" gives "bound.png". A path taken over from the failed Save As would give
        // "other.png".
        EXPECT_EQ(L"bound.png", frame->export_suggestion());
        EXPECT_FALSE(file_exists(unwritable));
        // Save writes the project's own file without asking (a dialog would fail the test).
        EXPECT_TRUE(run(id_save_project));
        EXPECT_FALSE(frame->modified());
        EXPECT_EQ(expected_title(L"bound.moodwall"), title());
    }
}

// The question is asked about the name that will be written, after the extension is added. Typing
// "taken" must therefore ask about "taken.moodwall", which the file dialog could not have known to
// be in the way.
TEST_F(menu_commands, save_as_replaces_an_existing_file_only_when_agreed)
{
    const std::wstring path = work.wfile("taken.moodwall");
    const std::string other = "another project";
    struct replace_case {
        const char* answered;  // what the user typed in the dialog
        int answer;
    };
    const replace_case cases[] = {
        {"taken.moodwall", wxID_NO}, {"taken", wxID_NO}, {"taken", wxID_YES}};
    for (const replace_case& c : cases) {
        SCOPED_TRACE(std::string(c.answered) + (c.answer == wxID_YES ? " yes" : " no"));
        // The last round, answered Yes, does not write the file again. It still holds the other
        // project's bytes, because the No round before it left them alone.
        if (c.answer == wxID_NO)
            write_bytes(to_utf8(path), other);
        frame->project_path.clear();
        change_board();
        wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)),
                      wxExpectModal<wxFileDialog>(wxString(work.wfile(c.answered))),
                      expect_message("Save Project...", path + L" already exists.\nDo you want to replace it?",
                                     c.answer));
        // After No nothing may have moved: the bytes, the empty path and the modified flag stay.
        // After Yes all three change together.
        if (c.answer == wxID_NO) {
            EXPECT_EQ(other, read_bytes(to_utf8(path)));
            EXPECT_TRUE(frame->project_path.empty());
            EXPECT_TRUE(frame->modified());
        } else {
            EXPECT_NE(other, read_bytes(to_utf8(path)));
            EXPECT_EQ(path, frame->project_path);
            EXPECT_FALSE(frame->modified());
        }
    }
}

TEST_F(menu_commands, export_writes_the_picture_without_touching_the_project)
{
    // These values are set straight on the board, not as an edit, so the board stays unmodified.
    // The title is then refreshed by hand before it is noted.
    frame->board.board_width = 64;
    frame->board.board_height = 48;
    frame->board.background = 0xFF336699;
    frame->update_title();
    const std::wstring before = title();
    // The options dialog follows the file dialog. A scale of 100 keeps the board's 64 by 48 as the
    // picture's size in pixels.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)),
                  expect_file_dialog("Export Image...", wxString(export_picture_filter()), wxString(folder()),
                                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxString(work.wfile("picture"))),
                  answer_export_options(100, 90, false));
    const std::wstring written = work.wfile("picture.png");
    ASSERT_TRUE(file_exists(written));
    // The handler is added only when none is registered yet; wxImage takes ownership of it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString(written), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(64, picture.GetWidth());
    EXPECT_EQ(48, picture.GetHeight());
    // The background 0xFF336699 splits into red 0x33, green 0x66 and blue 0x99 below the top byte.
    // PNG loses nothing, so the pixel can be compared exactly.
    EXPECT_EQ(0x33, picture.GetRed(5, 5));
    EXPECT_EQ(0x66, picture.GetGreen(5, 5));
    EXPECT_EQ(0x99, picture.GetBlue(5, 5));
    EXPECT_FALSE(frame->modified());
    EXPECT_TRUE(frame->project_path.empty());
    EXPECT_EQ(before, title());
}

TEST_F(menu_commands, export_to_gif_reports_the_failure)
{
    change_board();
    const std::wstring path = work.wfile("picture.gif");
    // No options dialog is listed between the file dialog and the error: the ending is refused
    // before the user is asked for scale or quality.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(path)),
                  expect_message("Export Error",
                                 wxString(L"Unable to export image.\n" + path +
                                          L": The file name must end in .png, .jpg, .jpeg, .tga, .bmp or .pdf"),
                                 wxID_OK));
    EXPECT_FALSE(file_exists(path));
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(expected_title(L"Untitled*"), title());
}

TEST_F(menu_commands, export_over_an_existing_picture_asks_first)
{
    const std::wstring path = work.wfile("shot.png");
    write_bytes(to_utf8(path), "someone's photo");
    // Answering No ends the export at once, with no options dialog after it.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(path)),
                  expect_message("Export Image...", path + L" already exists.\nDo you want to replace it?",
                                 wxID_NO));
    EXPECT_EQ("someone's photo", read_bytes(to_utf8(path)));

    // After Yes the options dialog follows, and only then is the old picture replaced.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_export_image)), wxExpectModal<wxFileDialog>(wxString(path)),
                  wxExpectModal<wxMessageDialog>(wxID_YES), answer_export_options(100, 90, false));
    EXPECT_NE("someone's photo", read_bytes(to_utf8(path)));
}

// A filter is written as pairs of description and patterns split by bars, and index counts the
// pairs from zero.
struct extension_case {
    std::wstring filter;
    int index;
    const wchar_t* extension;
};

TEST(run_file_dialog, a_name_without_extension_gets_the_selected_filters)
{
    // For the two-pair filter, index 1 picks "*.bmp;*.tga" and its first pattern gives "bmp",
    // while index 2 is past the end and gives nothing. Wildcards such as "*.*" and "*" name no
    // extension. Empty patterns are skipped, so ";*.jpg;" gives "jpg".
    const extension_case cases[] = {
        {project_file_filter, 0, L"moodwall"},
        {export_picture_filter(), 0, L"png"},
        {L"Text (*.txt)|*.txt|Pictures|*.bmp;*.tga", 1, L"bmp"},
        {L"Text (*.txt)|*.txt|Pictures|*.bmp;*.tga", 2, L""},
        {L"All files|*.*", 0, L""},
        {L"All files|*", 0, L""},
        {L"Odd|;*.jpg;", 0, L"jpg"},
        {L"", 0, L""},
    };
    for (const extension_case& c : cases)
        EXPECT_EQ(c.extension, filter_extension(c.filter, c.index)) << std::string(c.filter.begin(), c.filter.end()) << " " << c.index;

    struct name_case {
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* result;
    };
    // An extension is added only to a name that has none, so "board.xml" is kept as typed. The dot
    // in the folder "b.d" does not count as one: "/a/b.d/board" still becomes "/a/b.d/board.png".
    // An empty extension adds no dot either.
    const name_case names[] = {
        {L"/a/b/board", L"moodwall", L"/a/b/board.moodwall"},
        {L"/a/b/board.moodwall", L"moodwall", L"/a/b/board.moodwall"},
        {L"/a/b/board.xml", L"moodwall", L"/a/b/board.xml"},
        {L"/a/b.d/board", L"png", L"/a/b.d/board.png"},
        {L"/a/b/board", L"", L"/a/b/board"},
    };
    for (const name_case& c : names)
        EXPECT_EQ(c.result, with_extension(c.name, c.extension)) << c.name;
}

TEST(run_file_dialog, other_modes_show_nothing_and_keep_the_path)
{
    // The path is passed in and handed back through the same variable, so a call that returns
    // false must leave the caller's value as it was. This holds both for a mode the function does
    // not serve and for a cancelled dialog.
    std::wstring path = L"/kept";
    // A dialog here would be unexpected and fail the test.
    EXPECT_FALSE(run_file_dialog(L"Title", nullptr, static_cast<file_dialog_mode>(2), path, project_file_filter,
                                 L"/tmp/"));
    EXPECT_EQ(L"/kept", path);
    wxTEST_DIALOG(EXPECT_FALSE(run_file_dialog(L"Title", nullptr, file_dialog_mode::save, path,
                                               project_file_filter, L"/tmp/")),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(L"/kept", path);
}

} // namespace
} // namespace quorvel

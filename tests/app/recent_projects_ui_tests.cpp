/*
 * Exercises the list of recently used projects through a real frame: the list itself, the menu
 * entries that show it and the settings file that stores it. Boards are written to a work folder,
 * then opened directly or through the menu's command ids, with the expected dialogs and their
 * answers declared around the command. After each change the tests compare the list, the menu or
 * both, since the two have to stay in step.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "menu_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;

class recent_projects : public menu_commands {
protected:
    // A board width * 50 written to name in work; its path.
    std::wstring write_board(const std::string& name, int width)
    {
        // This changes the frame's live board, not a separate document, so the frame has the new
        // size before any project is opened. The tests open the returned path afterwards to make
        // board and project path agree.
        frame->board.board_width = width;
        frame->board.board_height = 50;
        const std::wstring path = work.wfile(name);
        EXPECT_TRUE(save_project(frame->board, path));
        return path;
    }

    // Labels come back in menu order with their & markers still in, so numbering and access keys
    // can be checked along with the paths.
    std::vector<std::wstring> menu_labels() const
    {
        std::vector<std::wstring> labels;
        for (const wxMenuItem* item : frame->recent_menu->GetMenuItems())
            labels.push_back(item->GetItemLabel().ToStdWstring());
        return labels;
    }

    bool recent_enabled() const { return frame->GetMenuBar()->IsEnabled(id_open_recent); }
};

TEST_F(recent_projects, newest_first_at_most_ten_kept_in_the_settings_and_opened_from_the_menu)
{
    EXPECT_FALSE(recent_enabled());
    std::vector<std::wstring> paths;
    // Twelve projects overflow the ten places by two. Each width is 100 + i, which lets a later
    // title check tell which board was really loaded.
    for (int i = 0; i < 12; ++i) {
        paths.push_back(write_board("p" + std::to_string(i) + ".moodwall", 100 + i));
        ASSERT_TRUE(frame->open_project(paths.back()));
    }
    // Reversed, this runs from paths[11] down to paths[2]; p0 and p1, the oldest, have dropped
    // out.
    const std::vector<std::wstring> newest(paths.rbegin(), paths.rbegin() + 10);
    EXPECT_EQ(frame->recent_projects(), newest);
    std::vector<std::wstring> labels = menu_labels();
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(labels[0], L"&1 " + paths[11]);
    EXPECT_EQ(labels[8], L"&9 " + paths[3]);
    // The tenth entry has its access key on the 0, because 1 already belongs to the first entry.
    EXPECT_EQ(labels[9], L"1&0 " + paths[2]);
    EXPECT_TRUE(recent_enabled());

    // The fourth entry is p8: opening it shows that board and puts it first.
    change_board();
    // Offset 3 from the newest is paths[11 - 3]. The prompt names paths[11], the project open
    // until now, and answering No lets the opening go ahead.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_recent_first + 3)),
                  expect_save_prompt(L"Do you want to save changes to " + paths[11] + L"?", wxID_NO));
    EXPECT_EQ(frame->project_path, paths[8]);
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(title(), expected_title(108, 50, L"p8.moodwall"));
    EXPECT_EQ(frame->recent_projects().front(), paths[8]);
    // Still ten: p8 was already listed, so it moves to the front without appearing twice.
    EXPECT_EQ(frame->recent_projects().size(), 10u);
    EXPECT_EQ(menu_labels()[0], L"&1 " + paths[8]);

    // A saved project counts as used, and the list outlives the window.
    const std::wstring saved = work.wfile("saved.moodwall");
    wxTEST_DIALOG(EXPECT_TRUE(run(id_save_project_as)), wxExpectModal<wxFileDialog>(wxString(saved)));
    std::vector<std::wstring> expected = frame->recent_projects();
    EXPECT_EQ(expected.front(), saved);
    // A new frame has to get the list from storage, so an equal list afterwards shows that order
    // and content were both kept.
    close_frame();
    ASSERT_TRUE(start_frame());
    EXPECT_EQ(frame->recent_projects(), expected);
    EXPECT_EQ(menu_labels()[0], L"&1 " + saved);
    EXPECT_EQ(menu_labels()[1], L"&2 " + paths[8]);
}

TEST_F(recent_projects, a_missing_project_is_removed_with_a_message)
{
    const std::wstring gone = write_board("gone.moodwall", 100);
    const std::wstring kept = write_board("a & b.moodwall", 120);
    ASSERT_TRUE(frame->open_project(gone));
    ASSERT_TRUE(frame->open_project(kept));
    // A single & in a menu label marks the access key, so one that belongs to the file name must
    // be doubled. The list itself keeps the plain path.
    EXPECT_EQ(menu_labels()[0], L"&1 " + work.wfile("a && b.moodwall"));
    std::filesystem::remove(to_utf8(gone));

    // No save prompt first: there is nothing to open.
    change_board();
    // The missing project is the second entry because the other one was opened after it. Only the
    // message is expected here, so a save prompt would fail the test.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_recent_first + 1)),
                  expect_message("Load Error", gone + L" no longer exists; it was removed from the recent projects."));
    EXPECT_EQ(frame->recent_projects(), std::vector<std::wstring>{kept});
    EXPECT_EQ(menu_labels().size(), 1u);
    EXPECT_EQ(frame->project_path, kept);
    EXPECT_TRUE(frame->modified());
    // The file is read while the frame is still open, so the removal must be stored at once and
    // not first on closing. The & of the remaining name is escaped as XML requires.
    const std::string stored = read_bytes(config.file("Moodwall/settings.xml"));
    EXPECT_EQ(stored.find("gone.moodwall"), std::string::npos);
    EXPECT_NE(stored.find("a &amp; b.moodwall"), std::string::npos);

    // Now the only entry left goes, although it is the project currently open; the submenu must
    // end up empty and disabled.
    std::filesystem::remove(to_utf8(kept));
    wxTEST_DIALOG(EXPECT_TRUE(run(id_recent_first)), expect_message("Load Error", ""));
    EXPECT_TRUE(menu_labels().empty());
    EXPECT_FALSE(recent_enabled());
}

TEST_F(recent_projects, a_project_that_cannot_be_read_is_reported_and_not_remembered)
{
    // As the command line hands it over: errors as for File > Open, naming the file and why.
    const std::wstring bad = work.wfile("bad.moodwall");
    write_bytes(to_utf8(bad), "not a project");
    const std::wstring missing = work.wfile("missing.moodwall");
    const struct {
        std::wstring path;
        std::wstring message;
    } cases[] = {
        {bad, L"Unable to open project file " + bad + L" (not a well-formed project file.)"},
        {missing, L"Unable to open project file " + missing + L" (no such file.)"},
    };
    // Both cases use the same frame, so a path or list entry left behind by the first would also
    // show up in the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(to_utf8(c.path));
        wxTEST_DIALOG(EXPECT_FALSE(frame->open_project(c.path)), expect_message("Load Error", wxString(c.message)));
        EXPECT_TRUE(frame->project_path.empty());
        EXPECT_TRUE(frame->recent_projects().empty());
        EXPECT_EQ(title(), expected_title(L"Untitled"));
    }
}

} // namespace
} // namespace quorvel

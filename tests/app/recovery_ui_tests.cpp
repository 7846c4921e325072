// The recovery copy as the frame keeps it: written after a minute of editing, removed after
// a save, Don't Save or a clean exit, offered at the next start once its program was killed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/recovery_prompt.h"
#include "board/recovery_copy.h"
#include "menu_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;
namespace fs = std::filesystem;

// Answers the recovery prompt after checking its caption and text.
class expect_recovery_prompt : public wxExpectModalBase<mw_recovery_prompt, expect_recovery_prompt> {
public:
    expect_recovery_prompt(const wxString& text, int answer) : text_(text), answer_(answer) {}

protected:
    int OnInvoked(mw_recovery_prompt* prompt) const override
    {
        EXPECT_EQ(prompt->GetTitle(), "Recover Board");
        EXPECT_EQ(prompt->text().ToStdWstring(), text_.ToStdWstring());
        return answer_;
    }

private:
    wxString text_;
    int answer_;
};

std::wstring prompt_text(const std::wstring& name)
{
    return L"Moodwall ended before the changes to " + name + L" were saved.\nDo you want to restore them?";
}

class recovery : public menu_commands {
protected:
    void TearDown() override
    {
        kill_child();
        menu_commands::TearDown();
    }

    std::wstring own_copy() const { return frame->recovery_file; }
    static bool exists(const std::wstring& path) { return fs::exists(to_utf8(path)); }

    // The minute of editing is over: the one-shot timer stops and tells the frame, as when it runs out.
    void minute_passes()
    {
        ASSERT_TRUE(frame->recovery_timer.IsRunning());
        EXPECT_EQ(frame->recovery_timer.GetInterval(), 60 * 1000);
        frame->recovery_timer.Stop();
        frame->recovery_timer.Notify();
    }

    // A program that is running and has left a copy of a 333 x 222 green board saved as
    // `project_path` (or untitled) in the frame's folder.
    std::wstring copy_of_running_program(const std::wstring& project_path)
    {
        child = ::fork();
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            child = 0;
        }
        board_document left;
        left.board_width = 333;
        left.board_height = 222;
        left.background = 0xFF00FF00u;
        const std::wstring path = recovery_copy::path_in(directory_of(own_copy()), child);
        EXPECT_TRUE(recovery_copy::write(left, project_path, path));
        return path;
    }

    void kill_child()
    {
        if (child <= 0)
            return;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        child = 0;
    }

    pid_t child = 0;
};

TEST_F(recovery, a_copy_follows_a_minute_of_edits_and_goes_with_a_save_dont_save_or_exit)
{
    ASSERT_FALSE(own_copy().empty());
    EXPECT_EQ(own_copy().rfind(from_utf8(config.path()) + L"/state/Moodwall/recovery/board-", 0), 0u);
    save_small_board(work.wfile("board.moodwall"));
    const std::string saved = read_bytes(work.file("board.moodwall"));
    EXPECT_FALSE(exists(own_copy()));
    EXPECT_FALSE(frame->recovery_timer.IsRunning());

    change_board();
    EXPECT_FALSE(exists(own_copy()));
    minute_passes();
    ASSERT_TRUE(exists(own_copy()));
    // The user's file is left alone; the copy has the change and the project's path.
    EXPECT_EQ(read_bytes(work.file("board.moodwall")), saved);
    board_document copied;
    std::wstring path;
    ASSERT_TRUE(recovery_copy::read(own_copy(), frame->fonts, copied, path));
    EXPECT_EQ(path, work.wfile("board.moodwall"));
    EXPECT_EQ(copied.background, frame->board.background);
    EXPECT_EQ(copied.text_blocks->size(), 1u);

    // Undone back to the saved board, there is nothing to recover.
    ASSERT_TRUE(run(id_undo));
    ASSERT_FALSE(frame->modified());
    EXPECT_FALSE(exists(own_copy()));
    EXPECT_FALSE(frame->recovery_timer.IsRunning());

    change_board();
    minute_passes();
    ASSERT_TRUE(exists(own_copy()));
    ASSERT_EQ(frame->save_project(), save_result::saved);
    EXPECT_FALSE(exists(own_copy()));
    EXPECT_FALSE(frame->recovery_timer.IsRunning());

    change_board();
    minute_passes();
    ASSERT_TRUE(exists(own_copy()));
    // Don't Save goes with its copy; when the new board is then cancelled, the board kept is
    // still modified and copied again a minute later.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_new_project)),
                  expect_save_prompt(L"Do you want to save changes to " + work.wfile("board.moodwall") + L"?", wxID_NO),
                  wxExpectDismissableModal<mw_new_project>(wxID_CANCEL));
    EXPECT_FALSE(exists(own_copy()));
    ASSERT_TRUE(frame->modified());
    minute_passes();
    ASSERT_TRUE(exists(own_copy()));
    const std::wstring copy = own_copy();
    close_frame();
    EXPECT_FALSE(exists(copy));
}

TEST_F(recovery, a_killed_programs_copy_is_restored_discarded_or_kept_for_later)
{
    const struct {
        const char* name;
        std::wstring project;
        int answer;
        std::wstring title;  // after a restore
    } cases[] = {
        {"Restore", work.wfile("left.moodwall"), wxID_YES, L"left.moodwall*"},
        {"Restore untitled", L"", wxID_YES, L"Untitled*"},
        {"Discard", work.wfile("left.moodwall"), wxID_NO, L""},
        {"Later", work.wfile("left.moodwall"), wxID_CANCEL, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring left = copy_of_running_program(c.project);
        {
            // Its program still runs: nothing to offer.
            gtest_modal_hook no_dialog(__FILE__, __LINE__, c.name);
            EXPECT_FALSE(frame->offer_recovery());
        }
        kill_child();

        const int width = frame->board.board_width;
        const std::wstring prompt = prompt_text(c.project.empty() ? std::wstring(L"Untitled") : c.project);
        bool restored = false;
        wxTEST_DIALOG(restored = frame->offer_recovery(), expect_recovery_prompt(prompt, c.answer));
        EXPECT_EQ(restored, c.answer == wxID_YES);
        EXPECT_EQ(exists(left), c.answer == wxID_CANCEL);
        if (restored) {
            EXPECT_EQ(frame->board.board_width, 333);
            EXPECT_EQ(frame->board.background, 0xFF00FF00u);
            EXPECT_EQ(frame->project_path, c.project);
            EXPECT_TRUE(frame->modified());
            EXPECT_EQ(title(), expected_title(333, 222, c.title));
            // This program's own copy takes over at once; the user's file is not written.
            EXPECT_TRUE(exists(own_copy()));
            EXPECT_FALSE(fs::exists(work.file("left.moodwall")));
            frame->edits.mark_saved();
            frame->forget_recovery_copy();
        } else {
            EXPECT_EQ(frame->board.board_width, width);
            EXPECT_FALSE(frame->modified());
        }
        if (c.answer == wxID_CANCEL) {
            // Later: offered again at the next start.
            wxTEST_DIALOG(EXPECT_FALSE(frame->offer_recovery()), expect_recovery_prompt(prompt, wxID_NO));
            EXPECT_FALSE(exists(left));
        }
    }
}

} // namespace
} // namespace quorvel

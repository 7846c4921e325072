/*
 * Checks that a board written as a recovery copy can be read back complete, and that only copies
 * left by ended programs are listed as abandoned. The fixture builds a board with one placeholder
 * picture, saves it as a project and keeps that file's bytes as the reference. The tests write
 * copies named by process number into a recovery folder below a temporary state folder, then
 * compare the board, the remembered project path and a fresh save with the originals. The last
 * test needs a real second process, because a copy counts as abandoned only when its program is
 * gone.
 */
#include "board/recovery_copy.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "board/project_file.h"
#include "board/project_fixture.h"
#include "foundation/config_element.h"
#include "foundation/text_encoding.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

class recovery_copy_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_board_fonts(folder);
        write_pictures(folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error));
        fill_board(board, fonts, folder);
        // The second picture was found nowhere when the project was opened.
        image_block& missing = *board.image_blocks->blocks()[1];
        // The placeholder is built from the block's own element, changed to name a file that does
        // not exist and given an attribute that no block field holds. Losing the element on the
        // way through a copy would therefore show in the saved bytes.
        config_element element;
        missing.write_element(element);
        element.property(L"filename").set_string(folder.wfile("gone.bmp"));
        element.property(L"from_a_later_build").set_string(L"kept");
        missing.become_placeholder(element);
        missing.set_file(folder.wfile("gone.bmp"));
        ASSERT_TRUE(save_project(board, folder.wfile("board.moodwall")));
        project_file = read_bytes(folder.file("board.moodwall"));
        // Nothing creates this folder here, so the first write has to. It ends in a slash because
        // path_in puts the file name straight after it.
        recovery_folder = from_utf8(state.path()) + L"/Moodwall/recovery/";
    }

    temp_folder folder;
    temp_folder state;
    board_fonts fonts;
    board_document board;
    std::string project_file;
    std::wstring recovery_folder;
};

TEST_F(recovery_copy_test, the_folder_follows_the_xdg_state_home)
{
    const char* const saved_state = std::getenv("XDG_STATE_HOME");
    const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(recovery_copy::default_folder(), L"/somewhere/state/Moodwall/recovery/");
    ::setenv("XDG_STATE_HOME", "relative/state", 1);  // ignored, as the XDG rules say
    ::setenv("HOME", "/home/someone", 1);
    // With the relative value ignored, the folder is derived from HOME and the .local/state
    // default.
    EXPECT_EQ(recovery_copy::default_folder(), L"/home/someone/.local/state/Moodwall/recovery/");
    if (saved_state)
        ::setenv("XDG_STATE_HOME", saved_state, 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    ::setenv("HOME", saved_home.c_str(), 1);
    EXPECT_EQ(recovery_copy::path_in(L"/r/", 42), L"/r/board-42.moodwall-recovery");
}

TEST_F(recovery_copy_test, a_copy_gives_back_the_board_its_path_and_its_placeholders)
{
    const std::wstring copy = recovery_copy::path_in(recovery_folder, 7);
    ASSERT_TRUE(recovery_copy::write(board, folder.wfile("board.moodwall"), copy));
    // Never beside or over the user's file.
    EXPECT_EQ(read_bytes(folder.file("board.moodwall")), project_file);
    EXPECT_TRUE(fs::exists(to_utf8(copy)));

    board_document back;
    // Starts with a value that neither read returns, so the check proves that the path was really
    // set.
    std::wstring path = L"before";
    report_recorder reports;
    ASSERT_TRUE(recovery_copy::read(copy, fonts, back, path));
    EXPECT_TRUE(reports.messages.empty());
    EXPECT_EQ(path, folder.wfile("board.moodwall"));
    EXPECT_EQ(board_summary(back), board_summary(board));
    EXPECT_FALSE(back.image_blocks->blocks()[0]->placeholder());
    // The summary does not say whether a picture is a placeholder, so that is checked separately.
    ASSERT_TRUE(back.image_blocks->blocks()[1]->placeholder());
    // Saved, the recovered board writes what the project had, the placeholder's element included.
    ASSERT_TRUE(save_project(back, folder.wfile("again.moodwall")));
    EXPECT_EQ(read_bytes(folder.file("again.moodwall")), project_file);

    // An untitled board comes back untitled.
    ASSERT_TRUE(recovery_copy::write(board, L"", copy));
    ASSERT_TRUE(recovery_copy::read(copy, fonts, back, path));
    EXPECT_EQ(path, L"");

    recovery_copy::remove(copy);
    EXPECT_FALSE(fs::exists(to_utf8(copy)));
    // A well-formed document with the wrong root element at the copy's path: the read has to fail
    // and report once. The count of one also shows that both earlier reads stayed silent.
    write_bytes(to_utf8(copy), "<other/>");
    board_document untouched;
    EXPECT_FALSE(recovery_copy::read(copy, fonts, untouched, path));
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0].caption, L"Load Error");
}

TEST_F(recovery_copy_test, the_copy_of_a_killed_program_is_found_and_read)
{
    // The child sends one byte through this pipe after its write has returned, so the parent never
    // looks for the copy too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const bool written = recovery_copy::write(board, folder.wfile("board.moodwall"),
                                                  recovery_copy::path_in(recovery_folder, ::getpid()));
        const char answer = written ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        // The child must not return from here, or it would carry on with the test program as a
        // second copy of it. The loop is needed because pause returns after a handled signal.
        for (;;)
            ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    // A running program's copy is its own; nor is this program's own copy left over.
    ASSERT_TRUE(recovery_copy::write(board, L"", recovery_copy::path_in(recovery_folder, ::getpid())));
    // A file that is not named like a copy must not be listed either.
    write_bytes(to_utf8(recovery_folder) + "notes.txt", "x");
    EXPECT_TRUE(recovery_copy::abandoned(recovery_folder).empty());

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // A killed child keeps its process number until it is waited for, so the wait has to come
    // before the search for abandoned copies.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::wstring> left = recovery_copy::abandoned(recovery_folder);
    // The exact list shows that this program's own copy and notes.txt are still left out.
    ASSERT_EQ(left, std::vector<std::wstring>{recovery_copy::path_in(recovery_folder, child)});
    board_document back;
    std::wstring path;
    ASSERT_TRUE(recovery_copy::read(left[0], fonts, back, path));
    EXPECT_EQ(board_summary(back), board_summary(board));
    EXPECT_EQ(path, folder.wfile("board.moodwall"));
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace quorvel::testing

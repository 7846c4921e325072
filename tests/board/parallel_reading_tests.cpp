// A project's pictures decoded on all cores and taken in file order: the same board, messages
// and error-log lines as reading them one after another, and a stopped reading changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/project_file.h"
#include "board/project_fixture.h"
#include "elements/read_ahead_pictures.h"
#include "foundation/error_log.h"
#include "foundation/text_encoding.h"
#include "platform/work_progress.h"

namespace quorvel::testing {
namespace {


// The log is shared by the whole process, so a test notes the number of entries first and looks
// only at those after it. The log must not have become shorter in between, or the start would lie
// past the end.
std::vector<std::wstring> logged_since(std::size_t before)
{
    const std::vector<std::wstring> entries = error_log::instance().entries();
    return std::vector<std::wstring>(entries.begin() + std::ptrdiff_t(before), entries.end());
}

// Copies the pixels out so that two pictures compare by content, even when they do not share
// storage. The width is widened before the multiplication to keep the product from overflowing 32
// bits.
std::vector<std::uint32_t> words_of(const image& picture)
{
    return std::vector<std::uint32_t>(picture.words(),
                                      picture.words() + std::size_t(picture.width()) * picture.height());
}

class parallel_reading_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_board_fonts(fonts_folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(fonts_folder.path() + "/"), error)) << to_utf8(error);
        write_pictures(folder);
        // A damaged picture (cut short) and a file that is no picture.
        write_bytes(folder.file("cut.bmp"), read_bytes(folder.file("warm.bmp")).substr(0, 80));
        write_bytes(folder.file("notes.txt"), "not a picture");
    }

    // A project with one image block per name, in that order.
    std::wstring write_project(const std::vector<std::string>& names) const
    {
        // Names go into the XML unescaped, so they must be free of quotes, ampersands and angle
        // brackets. A repeated name gives a block of its own each time.
        std::string blocks;
        for (const std::string& name : names)
            blocks += "<block type=\"image_block\" filename=\"" + folder.file(name) +
                      "\" placement_left=\"0\" placement_right=\"16\" placement_top=\"0\" placement_bottom=\"12\""
                      " mask_type=\"0\" mask_scale=\"0\" distance_scale=\"0\"/>";
        // The same file is overwritten on each call, so a project has to be read before the next
        // one is written.
        write_bytes(folder.file("board.moodwall"),
                    "<settings type=\"olma\" version=\"1\" width=\"64\" height=\"64\" background=\"0\">" + blocks +
                        "</settings>");
        return folder.wfile("board.moodwall");
    }

    temp_folder folder;
    temp_folder fonts_folder;
    board_fonts fonts;
};

TEST_F(parallel_reading_test, pictures_are_taken_and_failures_told_in_file_order)
{
    const auto path = [this](const char* name) { return folder.wfile(name); };
    const std::wstring unable = L"Unable to load image: ";
    struct read_case {
        std::vector<std::string> names;
        missing_pictures missing;
        std::wstring error;                 // "" when the project is read
        std::vector<std::wstring> logged;   // the new error-log lines, in order
        std::vector<bool> placeholders;     // when read: which blocks are placeholders
    };
    // With pictures refused, the first failure in file order decides the error: notes.txt after
    // cut.bmp adds no log line, even if it was decoded first. With pictures kept, every block
    // stays, a file that is gone logs nothing, and cut.bmp listed twice is logged twice.
    const std::vector<read_case> cases = {
        {{"warm.bmp", "cool.bmp", "warm.bmp"}, missing_pictures::refused, L"", {}, {false, false, false}},
        // A missing picture is not read at all; the damaged one after it is never come to.
        {{"warm.bmp", "gone.bmp", "cool.bmp", "cut.bmp"}, missing_pictures::refused,
         L"Unable to load project: Unable to load file: " + path("gone.bmp") + L": The file was not found.", {}, {}},
        {{"warm.bmp", "cut.bmp", "cool.bmp", "notes.txt"}, missing_pictures::refused,
         L"Unable to load project: Unable to load file: " + path("cut.bmp") + L": The file is too short for the 40 x 30 pixels its BMP header declares.", {unable + path("cut.bmp")}, {}},
        {{"warm.bmp", "gone.bmp", "cool.bmp", "cut.bmp", "notes.txt", "cut.bmp"}, missing_pictures::kept, L"",
         {unable + path("cut.bmp"), L"Invalid image format: " + path("notes.txt"), unable + path("cut.bmp")},
         {false, true, false, true, true, true}},
        {{}, missing_pictures::refused, L"", {}, {}},
    };
    for (const read_case& c : cases) {
        std::string trace;
        for (const std::string& name : c.names)
            trace += name + " ";
        SCOPED_TRACE(trace);
        const std::wstring project = write_project(c.names);
        // Counted just before the reading, so lines from earlier cases are left out.
        const std::size_t before = error_log::instance().entries().size();
        // A new board for each case, so that an empty one after a refused reading shows that no
        // block was put in before the failure.
        board_document board;
        project_reading reading;
        reading.missing = c.missing;
        work_progress progress;
        reading.progress = &progress;
        const project_outcome outcome = read_project_file(board, fonts, project, reading);

        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.read, c.error.empty());
        EXPECT_EQ(logged_since(before), c.logged);
        if (!outcome.read) {
            EXPECT_TRUE(board.image_blocks->empty());
            continue;
        }
        // The loop below indexes the blocks by name position, so the sizes must agree before it
        // starts.
        ASSERT_EQ(board.image_blocks->size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const image_block& block = *board.image_blocks->blocks()[i];
            EXPECT_EQ(block.placeholder(), c.placeholders[i]) << i;
            // A placeholder stands for a file that could not be read, so there is nothing to load
            // for comparison.
            if (block.placeholder())
                continue;
            // The picture loaded by itself is the reference: decoding in parallel must give the
            // same words under the same index.
            image alone;
            ASSERT_TRUE(alone.load(path(c.names[i].c_str())));
            EXPECT_EQ(words_of(block.picture()), words_of(alone)) << i;
        }
    }
}

TEST_F(parallel_reading_test, reading_ahead_logs_nothing_reads_each_file_once_and_shares_its_words)
{
    const std::size_t before = error_log::instance().entries().size();
    work_progress progress;
    // Four paths but three different files, so both the size and the progress total are 3. The
    // file that fails counts as done too.
    const read_ahead_pictures ahead = read_ahead_pictures::read_files(
        {folder.wfile("warm.bmp"), folder.wfile("cut.bmp"), folder.wfile("warm.bmp"), folder.wfile("cool.bmp")},
        &progress);
    EXPECT_EQ(logged_since(before).size(), 0u);
    EXPECT_EQ(ahead.size(), 3u);
    EXPECT_EQ(progress.total.load(), 3);
    EXPECT_EQ(progress.done.load(), 3);

    image first;
    image second;
    ASSERT_TRUE(ahead.picture_for(folder.wfile("warm.bmp"), first));
    ASSERT_TRUE(ahead.picture_for(folder.wfile("warm.bmp"), second));
    // Both requests get the one decoded picture, without a second copy of its pixels.
    EXPECT_TRUE(first.shares_words_with(second));
    // The failure is told when it is come to, as loading would tell it.
    image cut;
    EXPECT_FALSE(ahead.picture_for(folder.wfile("cut.bmp"), cut));
    // One line in all since the start: neither the decoding nor the two good requests logged
    // anything.
    EXPECT_EQ(logged_since(before), std::vector<std::wstring>{L"Unable to load image: " + folder.wfile("cut.bmp")});
}

TEST_F(parallel_reading_test, a_stopped_reading_changes_nothing_and_says_nothing)
{
    board_document board;
    // The board is filled first, because an untouched empty board could not be told from one that
    // was cleared.
    fill_board(board, fonts, folder);
    const std::wstring was = board_summary(board);
    // Read to the end, this project would give both a log line and an error, so silence shows that
    // the stop came first.
    const std::wstring project = write_project({"warm.bmp", "cut.bmp", "gone.bmp"});
    const std::size_t before = error_log::instance().entries().size();
    report_recorder reports;

    work_progress stopped;
    // Set before the reading starts, so the result does not depend on how fast the threads run.
    stopped.stop = true;
    project_reading reading;
    reading.progress = &stopped;
    const project_outcome outcome = read_project_file(board, fonts, project, reading);
    EXPECT_FALSE(outcome.read);
    // No reading together with an empty error is how a caller tells a stop from a failure, which
    // brings a message.
    EXPECT_EQ(outcome.error, L"");
    EXPECT_EQ(board_summary(board), was);
    EXPECT_EQ(logged_since(before).size(), 0u);
    EXPECT_TRUE(reports.messages.empty());
}

} // namespace
} // namespace quorvel::testing

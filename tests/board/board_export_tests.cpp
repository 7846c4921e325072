/*
 * Exports boards to picture files, reads them back and compares them with what the board should
 * look like. The fixture lays out a 1024 x 768 board with plain red pictures; expected_words
 * paints the same scene by simple rectangles, so the export is checked against an independent
 * result. Further tests cover the choice of format by extension, refused exports and their log
 * entries, progress counts, stopping, and writing beside an existing file before it is replaced.
 */
#include "board/board_export.h"

#include <FreeImage.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/export_file.h"
#include "board/project_fixture.h"
#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "platform/work_progress.h"

namespace quorvel::testing {
namespace {

// The background carries an alpha byte, as the board stores it, while red does not. Comparisons
// are made on 0xRRGGBB, so the background is masked wherever it is expected.
constexpr std::uint32_t background = 0xFF336699u;
constexpr std::uint32_t red = 0xE01010u;

// The words of a written picture as 0xRRGGBB (its file has no alpha).
std::vector<std::uint32_t> decoded(const std::wstring& path, int& width, int& height)
{
    // On failure the result is empty and width and height stay as the caller set them, so callers
    // start them at 0.
    image picture;
    if (!picture.load(path))
        return {};
    width = picture.width();
    height = picture.height();
    std::vector<std::uint32_t> words(picture.words(), picture.words() + std::size_t(width) * height);
    // The loaded words may have alpha bits set, which would make equal colours compare as
    // different.
    for (std::uint32_t& word : words)
        word &= 0xFFFFFFu;
    return words;
}

class board_export_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_bytes(folder.file("red.bmp"), solid_bmp(40, 30, red));
        board.board_width = 1024;
        board.board_height = 768;
        board.background = background;
    }

    // A red picture drawn opaque (mask "None") over the rectangle given.
    image_block& add_red(std::int32_t left, std::int32_t top)
    {
        // load_file takes the centre. For this 40 x 30 picture that is 20 and 15 past the corner,
        // so the picture ends up with its corner at (left, top).
        auto block = std::make_unique<image_block>();
        EXPECT_TRUE(block->load_file(folder.wfile("red.bmp"), left + 20, top + 15));
        // Without this a mask could blend the edges into the background, and they would no longer
        // be plain red.
        block->set_mask_type(mask_kind::none);
        board.image_blocks->append(std::move(block));
        // The block now belongs to the board. The reference lets a caller change it further, for
        // example to hide it.
        return *board.image_blocks->blocks().back();
    }

    // What the file must hold: background, and red inside each visible picture's rectangle.
    std::vector<std::uint32_t> expected_words() const
    {
        std::vector<std::uint32_t> words(std::size_t(board.board_width) * board.board_height, background & 0xFFFFFFu);
        for (const auto& block : board.image_blocks->blocks()) {
            if (!block->is_visible())
                continue;
            // The rectangle is clamped to the board, so a picture hanging over an edge neither
            // writes outside the vector nor wraps into the next row.
            for (std::int32_t y = std::max(0, block->top()); y < std::min(board.board_height, block->bottom()); ++y)
                for (std::int32_t x = std::max(0, block->left()); x < std::min(board.board_width, block->right()); ++x)
                    words[std::size_t(y) * board.board_width + x] = red;
        }
        return words;
    }

    temp_folder folder;
    board_document board;
};

TEST_F(board_export_test, png_is_24_bits_at_board_size_with_background_around_the_items)
{
    add_red(100, 200);
    ASSERT_TRUE(export_image(board, folder.wfile("board.png")));

    const std::string name = folder.file("board.png");
    // FreeImage tells the type from the file's contents, so this checks what was written and not
    // merely the name.
    EXPECT_EQ(FreeImage_GetFileType(name.c_str(), 0), FIF_PNG);
    FIBITMAP* dib = FreeImage_Load(FIF_PNG, name.c_str(), 0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(dib), 1024u);
    EXPECT_EQ(FreeImage_GetHeight(dib), 768u);
    EXPECT_EQ(FreeImage_GetBPP(dib), 24u);
    FreeImage_Unload(dib);

    int width = 0, height = 0;
    const std::vector<std::uint32_t> words = decoded(folder.wfile("board.png"), width, height);
    EXPECT_TRUE(words == expected_words());
    EXPECT_EQ(words[0], background & 0xFFFFFFu);
    // The picture covers columns 100 to 139 and rows 200 to 229. The first and last red pixels are
    // checked, then the one just below the last.
    EXPECT_EQ(words[200 * 1024 + 100], red);
    EXPECT_EQ(words[229 * 1024 + 139], red);
    EXPECT_EQ(words[230 * 1024 + 139], background & 0xFFFFFFu);
}

TEST_F(board_export_test, a_picture_past_the_right_edge_is_cut)
{
    // The picture would reach column 1039, so the last 16 of its 40 columns are cut off and
    // columns 1000 to 1023 remain.
    add_red(1000, 700);
    ASSERT_TRUE(export_image(board, folder.wfile("cut.bmp")));
    int width = 0, height = 0;
    const std::vector<std::uint32_t> words = decoded(folder.wfile("cut.bmp"), width, height);
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    EXPECT_TRUE(words == expected_words());
    EXPECT_EQ(words[700 * 1024 + 1023], red);
    EXPECT_EQ(words[700 * 1024 + 999], background & 0xFFFFFFu);
}

// The selection lies beside the board, out of the export's reach; nor are the boxes of
// missing pictures or any frame drawn.
TEST_F(board_export_test, an_export_draws_no_frames)
{
    add_red(10, 10);
    add_red(300, 300);
    board_fonts fonts;
    write_board_fonts(folder);
    std::wstring error;
    ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error));
    board.text_blocks->add(fonts.font_by_name(L"Venus"), L"Venus", L"A", 900, 100);
    board.text_blocks->add(fonts.font_by_name(L"Venus"), L"Venus", L"B", 900, 300);
    // The second caption is hidden, so neither its text nor a frame in its place belongs in the
    // export.
    board.text_blocks->blocks()[1]->visible = false;

    ASSERT_TRUE(export_image(board, folder.wfile("selected.png")));
    int width = 0, height = 0;
    const std::vector<std::uint32_t> words = decoded(folder.wfile("selected.png"), width, height);
    // An unreadable file gives an empty vector, so the size is checked before the words are
    // indexed.
    ASSERT_EQ(words.size(), std::size_t(1024) * 768);
    // The frame would lie 0, 2 and 4 pixels outside the picture, the outer one at column 296.
    for (const std::int32_t x : {296, 298, 340, 342, 344})
        EXPECT_EQ(words[320 * 1024 + x], background & 0xFFFFFFu) << x;
    // Row 296 lies 4 above the second picture, which starts at row 300, so this looks for the
    // outer line of a frame along its top.
    EXPECT_EQ(words[296 * 1024 + 320], background & 0xFFFFFFu);
}

TEST_F(board_export_test, an_invisible_picture_is_left_out)
{
    add_red(10, 10).set_visible(false);
    add_red(500, 10);
    ASSERT_TRUE(export_image(board, folder.wfile("hidden.tga")));
    int width = 0, height = 0;
    const std::vector<std::uint32_t> words = decoded(folder.wfile("hidden.tga"), width, height);
    EXPECT_TRUE(words == expected_words());
    // This point lies inside the hidden picture and the next one inside the visible picture at
    // 500, so leaving out one must not affect the other.
    EXPECT_EQ(words[20 * 1024 + 20], background & 0xFFFFFFu);
    EXPECT_EQ(words[20 * 1024 + 520], red);
}

TEST_F(board_export_test, the_extension_picks_the_format_in_any_letter_case)
{
    add_red(0, 0);
    // JPEG loses detail, so for these files just the format, depth and width are checked, not the
    // words.
    const std::pair<const char*, FREE_IMAGE_FORMAT> cases[] = {
        {"a.png", FIF_PNG}, {"b.PNG", FIF_PNG}, {"c.JPG", FIF_JPEG}, {"d.jpeg", FIF_JPEG},
        {"e.Tga", FIF_TARGA}, {"f.bmp", FIF_BMP},
    };
    for (const auto& [file, format] : cases) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(export_image(board, folder.wfile(file)));
        const std::string name = folder.file(file);
        EXPECT_EQ(FreeImage_GetFileType(name.c_str(), 0), format);
        FIBITMAP* dib = FreeImage_Load(format, name.c_str(), 0);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(FreeImage_GetBPP(dib), 24u);
        EXPECT_EQ(FreeImage_GetWidth(dib), 1024u);
        FreeImage_Unload(dib);
    }
}

TEST_F(board_export_test, gif_and_unwritable_paths_fail)
{
    add_red(50, 50);
    // The first path has an extension that is refused as a format; the second has a valid one but
    // lies in a folder that does not exist. Each gives its own log message, followed by the path.
    const std::pair<std::string, std::wstring> cases[] = {
        {folder.file("board.gif"), L"Invalid image format: "},
        {folder.file("no folder/board.png"), L"Unable to save image: "},
    };
    for (const auto& [path, logged] : cases) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(export_image(board, from_utf8(path)));
        EXPECT_FALSE(file_exists(from_utf8(path)));
        EXPECT_EQ(error_log::instance().last(), logged + from_utf8(path));
    }
}

TEST_F(board_export_test, a_board_without_pixels_writes_nothing)
{
    // Zero in either direction and a negative width must be refused before a file is made.
    for (const auto& [w, h] : {std::pair{0, 768}, std::pair{1024, 0}, std::pair{-1, 10}}) {
        board.board_width = w;
        board.board_height = h;
        EXPECT_FALSE(export_image(board, folder.wfile("empty.png")));
        EXPECT_FALSE(file_exists(folder.wfile("empty.png")));
    }
}

TEST_F(board_export_test, progress_counts_the_work_and_changes_nothing_written)
{
    add_red(50, 50);
    for (const char* file : {"a.png", "b.jpg", "c.tga", "d.bmp"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(export_image(board, folder.wfile(std::string("plain-") + file)));
        work_progress progress;
        ASSERT_TRUE(export_image(board, folder.wfile(file), {}, nullptr, &progress));
        // The files must match byte for byte, so watching the progress cannot alter the encoding.
        EXPECT_EQ(read_bytes(folder.file(file)), read_bytes(folder.file(std::string("plain-") + file)));
        // The total is twice the board's height, 1536 here, and does not depend on the format.
        EXPECT_EQ(progress.total.load(), 2 * 768);
        EXPECT_EQ(progress.done.load(), progress.total.load());
    }
}

TEST_F(board_export_test, an_unplaced_export_replaces_the_file_only_when_placed)
{
    add_red(50, 50);
    ASSERT_TRUE(export_image(board, folder.wfile("plain.png")));
    const auto files_in_folder = [this] {
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            files += entry.is_regular_file() ? 1 : 0;
        return files;
    };
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed" : "dropped");
        // Written again on each pass, so both start with the same old file in place.
        write_bytes(folder.file("a.png"), "before");
        {
            // The inner scope ends the object's life before the final checks. If place was not
            // called, its destructor must remove the written file.
            unplaced_export file;
            work_progress progress;
            ASSERT_TRUE(export_image(board, folder.wfile("a.png"), {}, nullptr, &progress, &file));
            // Export has succeeded, but the old file must stay readable under its name until place
            // is called.
            EXPECT_EQ(read_bytes(folder.file("a.png")), "before");
            EXPECT_EQ(files_in_folder(), 4u) << "red.bmp, plain.png, a.png and the written file beside it";
            std::wstring reason;
            if (placed) {
                EXPECT_TRUE(file.place(reason));
            }
        }
        EXPECT_EQ(read_bytes(folder.file("a.png")), placed ? read_bytes(folder.file("plain.png")) : "before");
        // Both ways leave red.bmp, plain.png and a.png: the extra file was either removed or
        // became a.png.
        EXPECT_EQ(files_in_folder(), 3u);
    }
}

TEST_F(board_export_test, a_stopped_export_keeps_the_file_that_was_there_and_logs_nothing)
{
    add_red(50, 50);
    // A ready-made picture for the writer, so stopping there can be tested without composing. The
    // surface only points at these words, so they must outlive it.
    std::vector<std::uint32_t> words(std::size_t(1024) * 768, background);
    const pixel_surface composed{words.data(), 1024, 768};
    // Stopped before composing, and stopped in the writer at its first bytes.
    const auto through_board = [this](const std::wstring& path, std::wstring& reason, work_progress& progress) {
        return export_image(board, path, {}, &reason, &progress);
    };
    const auto through_writer = [&composed](const std::wstring& path, std::wstring& reason, work_progress& progress) {
        return write_export_file(composed, path, {}, reason, &progress);
    };
    for (const char* file : {"a.png", "b.jpg", "c.tga", "d.bmp"}) {
        // Both lambdas are wrapped in std::function to give them one type, which the braced list
        // needs.
        for (const auto& run : {std::function(through_board), std::function(through_writer)}) {
            SCOPED_TRACE(file);
            write_bytes(folder.file(file), "before");
            const std::size_t logged = error_log::instance().entries().size();
            work_progress progress;
            // Set before the run, so the outcome does not depend on timing between threads.
            progress.stop = true;
            // Starts as a word of its own, so an empty reason afterwards shows that the call
            // cleared it. An empty reason with a false result is how a stop differs from a
            // failure.
            std::wstring reason = L"unset";
            EXPECT_FALSE(run(folder.wfile(file), reason, progress));
            EXPECT_EQ(reason, L"");
            EXPECT_EQ(read_bytes(folder.file(file)), "before");
            EXPECT_EQ(error_log::instance().entries().size(), logged);
            std::size_t files = 0;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                files += entry.is_regular_file() ? 1 : 0;
            EXPECT_EQ(files, 2u) << "only red.bmp and the file that was there";
        }
        // Removed so that the next format again starts with red.bmp alone and the count of 2
        // holds.
        std::filesystem::remove(folder.file(file));
    }
}

} // namespace
} // namespace quorvel::testing

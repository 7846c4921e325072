// Writing the exported picture: scaling, and failures that must leave the previous file alone.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_export.h"
#include "board/export_file.h"
#include "board/project_fixture.h"
#include "foundation/error_log.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "platform/write_limits.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

// Pixels are stored row by row, width words to a row. at does no range check, so callers compare
// the sizes first; a picture of 0 x 0 stands for a file that could not be loaded.
struct picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> words;  // 0xRRGGBB
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return words[std::size_t(y) * width + x]; }
};

picture decoded(const std::wstring& path)
{
    image file;
    picture result;
    if (!file.load(path))
        return result;
    result.width = file.width();
    result.height = file.height();
    // Copied because file, which provides the words, is destroyed on return.
    result.words.assign(file.words(), file.words() + std::size_t(file.width()) * file.height());
    // Clears the top byte, so that comparisons look at colour and not at whatever the loader puts
    // above it.
    for (std::uint32_t& word : result.words)
        word &= 0xFFFFFFu;
    return result;
}

// The fixed seed gives the same pixels on every run and in both processes of the fork test. Noise
// compresses poorly, which keeps the written files large enough for the quality and size-limit
// tests.
std::vector<std::uint32_t> noise(std::int32_t width, std::int32_t height)
{
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    std::uint32_t state = 12345;
    for (std::uint32_t& word : words) {
        // Unsigned arithmetic wraps modulo 2^32, so the overflow here is well defined.
        state = state * 1103515245u + 12345u;
        // Drops the low eight bits, the least random ones of such a generator, and leaves a 24-bit
        // colour with a zero top byte.
        word = state >> 8;
    }
    return words;
}

// Counts the entries directly in the folder whose names contain ".~". The tests expect zero after
// a failed export, which shows that no partly written file stayed behind.
std::size_t leftovers(const temp_folder& folder)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        count += entry.path().filename().string().find(".~") != std::string::npos;
    return count;
}

// GoogleTest constructs a new fixture for each test, so each one starts with its own folder
// object.
class export_file_test : public ::testing::Test {
protected:
    temp_folder folder;
};

// The board at 100 %, then at 50 % and 200 %, each compared with what area averaging of the
// 100 % picture gives: 2 x 2 means rounded half up, and every pixel repeated as a 2 x 2 block.
TEST_F(export_file_test, scaled_exports_match_the_scaled_board)
{
    board_fonts fonts;
    // Fonts and pictures have to be on disk before fonts.load and fill_board read from this
    // folder.
    write_board_fonts(folder);
    write_pictures(folder);
    std::wstring error;
    ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error));
    board_document board;
    fill_board(board, fonts, folder);
    board.text_blocks->blocks()[0]->visible = true;

    // JPEG is left out because its lossy compression would break the exact pixel comparison.
    for (const char* extension : {".png", ".bmp", ".tga"}) {
        SCOPED_TRACE(extension);
        const std::wstring full = folder.wfile(std::string("full") + extension);
        const std::wstring half = folder.wfile(std::string("half") + extension);
        const std::wstring twice = folder.wfile(std::string("twice") + extension);
        ASSERT_TRUE(export_image(board, full));
        // The settings are the scale in percent, then the JPEG quality, which has no bearing on
        // these three formats.
        ASSERT_TRUE(export_image(board, half, export_settings{50, 90}));
        ASSERT_TRUE(export_image(board, twice, export_settings{200, 90}));
        const picture original = decoded(full);
        const picture small = decoded(half);
        const picture large = decoded(twice);
        // The sizes are asserted before the loops because the loops index by them; a file that
        // failed to decode has width 0 and stops the test here.
        ASSERT_EQ(original.width, 640);
        ASSERT_EQ(small.width, 320);
        ASSERT_EQ(small.height, 240);
        ASSERT_EQ(large.width, 1280);
        ASSERT_EQ(large.height, 960);

        std::size_t wrong_small = 0;
        for (std::int32_t y = 0; y < small.height; ++y)
            for (std::int32_t x = 0; x < small.width; ++x) {
                std::uint32_t expected = 0;
                for (int shift : {16, 8, 0}) {
                    // Each channel is averaged alone, so no carry spills into its neighbour.
                    // Adding 2 before dividing by 4 rounds halves up: 10, 10, 11, 11 sum to 42,
                    // and 44 / 4 gives 11 for a mean of 10.5.
                    std::uint32_t sum = 0;
                    for (std::int32_t dy = 0; dy < 2; ++dy)
                        for (std::int32_t dx = 0; dx < 2; ++dx)
                            sum += (original.at(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                    expected |= (sum + 2) / 4 << shift;
                }
                // Mismatches are counted and checked once after the loops, so a broken scaler
                // yields one failure instead of thousands.
                wrong_small += small.at(x, y) != expected;
            }
        EXPECT_EQ(wrong_small, 0u);

        std::size_t wrong_large = 0;
        // Integer division maps each 2 x 2 block to its source: large pixels 4, 2 to 5, 3 come
        // from original pixel 2, 1.
        for (std::int32_t y = 0; y < large.height; ++y)
            for (std::int32_t x = 0; x < large.width; ++x)
                wrong_large += large.at(x, y) != original.at(x / 2, y / 2);
        EXPECT_EQ(wrong_large, 0u);
    }
    // The board itself is not blank, so the comparison says something.
    const picture original = decoded(folder.wfile("full.png"));
    EXPECT_NE(original.at(140, 80), original.at(0, 0));
}

TEST_F(export_file_test, the_jpeg_quality_reaches_the_file)
{
    std::vector<std::uint32_t> words = noise(96, 64);
    const pixel_surface surface{words.data(), 96, 64};
    std::wstring reason;
    ASSERT_TRUE(write_export_file(surface, folder.wfile("low.jpg"), export_settings{100, 20}, reason));
    ASSERT_TRUE(write_export_file(surface, folder.wfile("high.jpg"), export_settings{100, 95}, reason));
    // Both files hold the same pixels at 100 %, so the size gap comes from the quality alone.
    // Asking for less than half the size leaves no room for a chance difference.
    EXPECT_LT(fs::file_size(folder.file("low.jpg")) * 2, fs::file_size(folder.file("high.jpg")));
    EXPECT_EQ(decoded(folder.wfile("high.jpg")).width, 96);
}

// Each refusal names its reason, logs as before, and leaves whatever stood at the path.
TEST_F(export_file_test, refused_targets_stay_and_say_why)
{
    std::vector<std::uint32_t> words = noise(16, 16);
    const pixel_surface surface{words.data(), 16, 16};
    write_bytes(folder.file("locked.png"), "someone's photo");
    // The contents are written first, since the file is read-only from here on.
    fs::permissions(folder.file("locked.png"), fs::perms::owner_read);
    fs::create_directory(folder.file("folder.png"));
    // /dev/full accepts an open but fails writes for lack of space. The reason expected below is
    // "Not a regular file", so the refusal must come from the kind of target and not from a failed
    // write.
    fs::create_symlink("/dev/full", folder.file("full.png"));
    fs::create_symlink(folder.file("absent.png"), folder.file("dangling.png"));

    struct refusal {
        const char* name;
        const wchar_t* reason;
        const wchar_t* logged;
        export_settings settings;
    };
    // The suffix is refused under its own log text, the others under the general one. A scale of
    // 24 is one below the lowest accepted value.
    const refusal cases[] = {
        {"board.gif", L"The file name must end in .png, .jpg, .jpeg, .tga, .bmp or .pdf", L"Invalid image format: ", {}},
        {"no folder/board.png", L"No such file or directory", L"Unable to save image: ", {}},
        {"locked.png", L"The file is read-only", L"Unable to save image: ", {}},
        {"folder.png", L"Is a directory", L"Unable to save image: ", {}},
        {"full.png", L"Not a regular file", L"Unable to save image: ", {}},
        {"dangling.png", L"The symbolic link names no file", L"Unable to save image: ", {}},
        {"small.png", L"The scale must be from 25 % to 400 % and the JPEG quality from 1 to 100",
         L"Unable to save image: ", {24, 90}},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring reason;
        EXPECT_FALSE(write_export_file(surface, folder.wfile(c.name), c.settings, reason));
        EXPECT_EQ(reason, c.reason);
        // The log is a shared instance holding the latest message, so it is read straight after
        // the call that should have set it.
        EXPECT_EQ(error_log::instance().last(), c.logged + folder.wfile(c.name));
    }
    EXPECT_EQ(read_bytes(folder.file("locked.png")), "someone's photo");
    EXPECT_TRUE(fs::is_directory(folder.file("folder.png")));
    EXPECT_TRUE(fs::is_symlink(folder.file("full.png")));
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.png")));
    // A write that followed the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(folder.file("absent.png")));
    EXPECT_FALSE(fs::exists(folder.file("small.png")));
    EXPECT_EQ(leftovers(folder), 0u);
}

// Sizes refused before anything is allocated or read: a board past the picture limit, and a
// scale whose result would not fit the writers' sizes.
TEST_F(export_file_test, sizes_beyond_the_limits_are_refused_without_writing)
{
    board_document board;
    // 2^15 by 2^15 is 2^30 pixels, although either side alone is modest.
    board.board_width = 1 << 15;
    board.board_height = 1 << 15;
    std::wstring reason;
    EXPECT_FALSE(export_image(board, folder.wfile("huge.png"), export_settings{}, &reason));
    EXPECT_EQ(reason, L"The board is too large to export");

    std::uint32_t word = 0;
    // Four times 536,870,913 is 2,147,483,652, just past the largest signed 32-bit value. The
    // surface has a single word behind it, so the refusal must come before any pixel is read.
    const pixel_surface long_row{&word, (1 << 29) + 1, 1};  // only its size is looked at
    EXPECT_FALSE(write_export_file(long_row, folder.wfile("long.png"), export_settings{400, 90}, reason));
    EXPECT_EQ(reason, L"The scaled picture is too large");
    EXPECT_FALSE(fs::exists(folder.file("huge.png")));
    EXPECT_FALSE(fs::exists(folder.file("long.png")));
}

// A disk that fills up midway, as a file-size limit makes it, in a child process: every
// format fails with the reason, and the picture that was there stays byte for byte.
TEST_F(export_file_test, a_write_cut_short_leaves_the_previous_picture)
{
    const std::string previous = "the picture exported yesterday";
    for (const char* name : {"cut.png", "cut.jpg", "cut.tga", "cut.bmp"}) {
        SCOPED_TRACE(name);
        write_bytes(folder.file(name), previous);
        // The size limit applies to a whole process, so it is set in a child and the test program
        // keeps its own.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; the child
            // must live on to see the failed write and check its reason.
            platform::fail_writes_past_size_limit();
            const rlimit limit{20000, 20000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // The 30,000 noise pixels take about 90,000 bytes at three bytes each, well over the
            // limit of 20,000.
            std::vector<std::uint32_t> words = noise(200, 150);
            const pixel_surface surface{words.data(), 200, 150};
            std::wstring reason;
            // The verdict travels as the exit status. _exit skips destructors and exit handlers,
            // so the child neither cleans up what it shares with the parent nor runs on into the
            // remaining tests.
            const bool written = write_export_file(surface, folder.wfile(name), export_settings{}, reason);
            ::_exit(!written && reason == L"File too large" ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit status, so this is asserted before the status is
        // read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(read_bytes(folder.file(name)), previous);
        EXPECT_EQ(leftovers(folder), 0u);
    }
}


// What a written file declares as its resolution: dots per metre both ways for PNG and BMP,
// dots per inch both ways for JPEG (any other unit or unequal axes read as -1).
std::int64_t declared_density(const std::string& bytes, const std::string& format)
{
    // Reads big-endian numbers: bytes 00 00 2E 23 give 11811. The cast keeps bytes from 0x80 up
    // from turning negative, and at throws if the file is too short.
    const auto be = [&bytes](std::size_t at, int count) {
        std::int64_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | std::uint8_t(bytes.at(at + std::size_t(i)));
        return value;
    };
    // The same for little-endian numbers, starting from the highest byte.
    const auto le32 = [&bytes](std::size_t at) {
        std::int64_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | std::uint8_t(bytes.at(at + std::size_t(i)));
        return value;
    };
    if (format == "png") {
        // The chunk's name is followed by the horizontal and vertical density, four bytes each,
        // and a unit byte where 1 means metres.
        const std::size_t at = bytes.find("pHYs");
        if (at == std::string::npos || be(at + 4, 4) != be(at + 8, 4) || bytes.at(at + 12) != 1)
            return -1;
        return be(at + 4, 4);
    }
    if (format == "jpg") {
        // The explicit length 5 keeps the zero byte after JFIF in the comparison. Unit 1 means
        // dots per inch.
        if (bytes.compare(6, 5, std::string("JFIF\0", 5)) != 0 || bytes.at(13) != 1 || be(14, 2) != be(16, 2))
            return -1;
        return be(14, 2);
    }
    return le32(38) == le32(42) ? le32(38) : -1;
}

// The board's resolution, scaled with the export so the print keeps the board's size; a
// board without one declares 72 dots per inch as every export did before.
TEST_F(export_file_test, the_board_resolution_is_declared_in_png_jpeg_and_bmp)
{
    // 150 dpi at 50 % is 75 per inch, and 75 / 0.0254 = 2952.8 rounds to 2953 per metre. 1 dpi at
    // 25 % gives 10 per metre but 1 per inch, where rounding alone would give 0. With dpi 0 the
    // scale is ignored and 72 stays.
    const struct {
        std::int32_t dpi, scale;
        std::int64_t per_metre, per_inch;
    } cases[] = {
        {0, 100, 2835, 72},     {0, 50, 2835, 72},          {72, 100, 2835, 72},       {300, 100, 11811, 300},
        {150, 50, 2953, 75},    {600, 200, 47244, 1200},     {1, 25, 10, 1},            {10000, 400, 1574803, 40000},
    };
    board_document board;
    board.board_width = 41;
    board.board_height = 23;
    for (const auto& c : cases) {
        board.dpi = c.dpi;
        export_settings settings;
        settings.scale_percent = c.scale;
        for (const char* format : {"png", "jpg", "bmp"}) {
            SCOPED_TRACE(::testing::Message() << c.dpi << " dpi at " << c.scale << " % as " << format);
            const std::string path = folder.file(std::string("board.") + format);
            std::wstring reason;
            ASSERT_TRUE(export_image(board, from_utf8(path), settings, &reason)) << to_utf8(reason);
            EXPECT_EQ(declared_density(read_bytes(path), format),
                      std::string(format) == "jpg" ? c.per_inch : c.per_metre);
        }
    }
}

} // namespace
} // namespace quorvel::testing

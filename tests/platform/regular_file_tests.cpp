/*
 * Checks a file object that opens regular files and nothing else, optionally up to a size limit.
 * The constructor decides: either the object is open with a known size, or it holds a refusal and
 * its reason. Reading goes through read_all, read or a stdio stream, which share one position in
 * the file. The descriptor has one owner at a time; moving the object or taking its stream passes
 * it on and leaves the source closed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

using quorvel::testing::temp_folder;
using quorvel::testing::write_bytes;

TEST(regular_file, only_a_regular_file_within_the_limit_opens)
{
    temp_folder folder;
    write_bytes(folder.file("ten.bin"), "0123456789");
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    // A relative link is resolved from the folder that holds it, so this names the ten.bin beside
    // it.
    ASSERT_EQ(::symlink("ten.bin", folder.file("link").c_str()), 0);
    struct {
        std::string path;
        // The limit is inclusive: ten bytes open with a limit of 10 and are refused as too large
        // with 9.
        std::int64_t limit;
        file_refusal refusal;
        const char* reason;
    } cases[] = {
        {folder.file("ten.bin"), regular_file::no_limit, file_refusal::none, ""},
        {folder.file("link"), regular_file::no_limit, file_refusal::none, ""},
        {folder.file("ten.bin"), 10, file_refusal::none, ""},
        {folder.file("ten.bin"), 9, file_refusal::too_large, "file too large"},
        {folder.file("missing"), regular_file::no_limit, file_refusal::missing, "no such file"},
        {folder.file("ten.bin/inside"), regular_file::no_limit, file_refusal::missing, "no such file"},
        {"", regular_file::no_limit, file_refusal::missing, "no such file"},
        {folder.path(), regular_file::no_limit, file_refusal::not_regular, "not a regular file"},
        // A pipe without a writer would block an ordinary open for ever.
        {folder.file("pipe"), regular_file::no_limit, file_refusal::not_regular, "not a regular file"},
        {"/dev/null", regular_file::no_limit, file_refusal::not_regular, "not a regular file"},
        {"/dev/zero", regular_file::no_limit, file_refusal::not_regular, "not a regular file"},
    };
    for (const auto& c : cases) {
        regular_file file(c.path, c.limit);
        EXPECT_EQ(file.refusal(), c.refusal) << c.path;
        EXPECT_STREQ(file.refusal_reason(), c.reason) << c.path;
        EXPECT_EQ(file.is_open(), c.refusal == file_refusal::none) << c.path;
        // Both paths that can open lead to the same ten bytes; a refused file reports size 0, even
        // one refused for its size.
        EXPECT_EQ(file.size(), file.is_open() ? 10 : 0) << c.path;
        // Regular files refused only for their size are still regular files.
        EXPECT_EQ(is_regular_file(c.path), file.is_open() || c.refusal == file_refusal::too_large) << c.path;
    }
}

TEST(regular_file, reads_whole_through_the_descriptor_or_the_stream)
{
    temp_folder folder;
    write_bytes(folder.file("ten.bin"), "0123456789");

    regular_file whole(folder.file("ten.bin"));
    std::string bytes;
    ASSERT_TRUE(whole.read_all(bytes));
    EXPECT_EQ(bytes, "0123456789");
    char more = 0;
    // read_all has moved the position to the end, so a further read returns 0, the end of the file
    // and not an error.
    EXPECT_EQ(whole.read(&more, 1), 0);

    regular_file streamed(folder.file("ten.bin"));
    ASSERT_NE(streamed.stream(), nullptr);
    EXPECT_EQ(streamed.stream(), streamed.stream());
    char first[4] = {};
    // stdio usually reads ahead, so the descriptor may already stand past these four bytes. The
    // read below must still continue at "4", which means it has to take the stream's buffer into
    // account.
    ASSERT_EQ(std::fread(first, 1, 4, streamed.stream()), 4u);
    EXPECT_EQ(std::string(first, 4), "0123");
    std::string rest(6, '\0');
    EXPECT_EQ(streamed.read(rest.data(), 6), 6);
    EXPECT_EQ(rest, "456789");

    // A stream handed over belongs to the caller; the file object is closed.
    regular_file handed(folder.file("ten.bin"));
    std::FILE* stream = handed.take_stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(handed.is_open());
    // The stream can be taken once; afterwards the object has nothing left to give.
    EXPECT_EQ(handed.take_stream(), nullptr);
    EXPECT_EQ(std::fgetc(stream), '0');
    std::fclose(stream);
}

TEST(regular_file, a_file_that_shrank_after_opening_fails_read_all)
{
    temp_folder folder;
    write_bytes(folder.file("f"), "0123456789");
    regular_file file(folder.file("f"));
    ASSERT_TRUE(file.is_open());
    // Shortened by path while the file is open: ten bytes were there at opening, four remain.
    ASSERT_EQ(::truncate(folder.file("f").c_str(), 4), 0);
    // Filled beforehand to show that a failed read_all clears the string, leaving neither old
    // content nor the four bytes it could read.
    std::string bytes = "left over";
    EXPECT_FALSE(file.read_all(bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(regular_file, moves_hand_over_the_descriptor)
{
    temp_folder folder;
    write_bytes(folder.file("f"), "abc");
    regular_file first(folder.file("f"));
    // The bare number is remembered so that its closing can be checked after both objects have let
    // go of it.
    const int fd = first.descriptor();
    regular_file second(std::move(first));
    EXPECT_FALSE(first.is_open());
    EXPECT_EQ(second.descriptor(), fd);
    // Assignment takes over the refusal along with the closed state. The missing file holds no
    // descriptor, so nothing here reuses the old number before the check below.
    second = regular_file(folder.file("missing"));
    EXPECT_FALSE(second.is_open());
    EXPECT_EQ(second.refusal(), file_refusal::missing);
    // The first descriptor was closed by the assignment.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

TEST(regular_file, a_name_that_is_not_utf8_opens_by_its_bytes)
{
    temp_folder folder;
    // E9 is é in Latin-1 and not valid UTF-8 before a dot, so the name must reach the system as
    // raw bytes.
    write_bytes(folder.file("caf\xE9.bin"), "latin");
    regular_file file(folder.file("caf\xE9.bin"));
    EXPECT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 5);
    // C3 A9 is the same letter in UTF-8 but a different file name, so it must not find the Latin-1
    // file.
    EXPECT_FALSE(regular_file(folder.file("caf\xC3\xA9.bin")).is_open());
}

} // namespace
} // namespace quorvel::platform

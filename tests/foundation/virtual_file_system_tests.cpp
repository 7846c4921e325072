/*
 * Tests reading files through the shared virtual_file_system. open returns a handle with path,
 * size and position, or null; read and seek move that position, read_at leaves it alone, and
 * load_file fetches a whole file into a buffer. Most failures show in return values, while a
 * failed load also writes to the shared error log, so tests of it look at the newest entry. Each
 * test that writes files does so in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "foundation/virtual_file_system.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;
using testing::write_bytes;

TEST(virtual_file_system, open_normalises_and_refuses_what_is_not_a_file)
{
    temp_folder folder;
    write_bytes(folder.file("a.bin"), "0123456789");
    auto& vfs = virtual_file_system::instance();

    auto file = vfs.open(L" " + from_utf8(folder.path()) + L"//a.bin ");
    // The checks below dereference the handle, so a failed open has to end the test here.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->path, from_utf8(folder.path()) + L"/a.bin");
    EXPECT_EQ(file->size, 10);
    EXPECT_EQ(file->position, 0);
    // Closing takes the handle over by move; it must not be used afterwards.
    vfs.close(std::move(file));

    EXPECT_EQ(vfs.open(folder.wfile("missing.bin")), nullptr);
    EXPECT_EQ(vfs.open(from_utf8(folder.path())), nullptr);
}

TEST(virtual_file_system, opens_only_regular_files_within_the_limit_and_by_their_bytes)
{
    temp_folder folder;
    write_bytes(folder.file("a.bin"), "0123456789");
    write_bytes(folder.file("caf\xE9.bin"), "latin");
    // Nothing ever writes to this pipe, so an open that blocked would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    auto& vfs = virtual_file_system::instance();

    EXPECT_EQ(vfs.open(folder.wfile("pipe")), nullptr);   // at once, not waiting for a writer
    EXPECT_EQ(vfs.open(L"/dev/zero"), nullptr);
    // The limit is inclusive: ten bytes pass a limit of 10 and are refused at 9, by open as well
    // as by load_file.
    EXPECT_NE(vfs.open(folder.wfile("a.bin"), 10), nullptr);
    EXPECT_EQ(vfs.open(folder.wfile("a.bin"), 9), nullptr);
    EXPECT_FALSE(vfs.load_file(folder.wfile("a.bin"), 9).loaded());

    // A Latin-1 name on disk: the path holds the byte as U+DC80 + byte.
    file_buffer latin = vfs.load_file(folder.wfile("caf\xE9.bin"));
    ASSERT_TRUE(latin.loaded());
    EXPECT_EQ(latin.size, 5);
    std::wstring path = from_utf8(folder.path()) + L"/caf";
    // 0xDC00 plus the byte E9, the form in which path_from_bytes keeps a byte that is not UTF-8.
    path += static_cast<wchar_t>(0xDCE9);
    EXPECT_EQ(folder.wfile("caf\xE9.bin"), path + L".bin");
    // Its Latin-1 reading names another file.
    EXPECT_EQ(vfs.open(from_utf8(folder.path()) + L"/caf\u00E9.bin"), nullptr);
}

TEST(virtual_file_system, read_stops_at_the_end_and_stays_there)
{
    temp_folder folder;
    write_bytes(folder.file("a.bin"), "0123456789");
    auto& vfs = virtual_file_system::instance();
    auto file = vfs.open(folder.wfile("a.bin"));
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};

    // The steps build on each other. At position 4 a request for 10 bytes gets the 6 that remain,
    // and from then on each read returns 0 with the position still at 10.
    struct { std::int32_t count, got, position; std::string bytes; } steps[] = {
        {4, 4, 4, "0123"}, {0, 0, 4, ""}, {10, 6, 10, "456789"}, {10, 0, 10, ""}, {1, 0, 10, ""},
    };
    for (const auto& s : steps) {
        std::int32_t got = vfs.read(s.count, *file, buffer);
        EXPECT_EQ(got, s.got);
        EXPECT_EQ(file->position, s.position);
        // Only the bytes reported as read are compared, since the buffer still holds those of
        // earlier steps.
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), s.bytes);
    }
}

TEST(virtual_file_system, seek_moves_within_the_file_only)
{
    temp_folder folder;
    write_bytes(folder.file("a.bin"), "0123456789");
    auto& vfs = virtual_file_system::instance();
    auto file = vfs.open(folder.wfile("a.bin"));
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};

    // A refused seek leaves the position where the previous step's read ended: seeking to 2 and
    // reading seven bytes gives 9, so after the refused -1 the next byte is "9". The end itself,
    // 10, is a valid target. 1 << 32 would become 0 if cut to 32 bits and then wrongly succeed.
    struct { std::int64_t to; bool moved; std::int32_t position; std::string next; } steps[] = {
        {7, true, 7, "789"}, {2, true, 2, "2345678"}, {-1, false, 9, "9"}, {11, false, 10, ""},
        {std::int64_t(1) << 32, false, 10, ""}, {10, true, 10, ""}, {0, true, 0, "0123"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(vfs.seek(*file, s.to), s.moved) << s.to;
        EXPECT_EQ(file->position, s.moved ? s.to : s.position) << s.to;
        const std::int32_t got = vfs.read(static_cast<std::int32_t>(s.next.size()), *file, buffer);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), s.next) << s.to;
    }
}

TEST(virtual_file_system, read_at_reads_what_lies_there_and_leaves_the_position)
{
    temp_folder folder;
    write_bytes(folder.file("a.bin"), "0123456789");
    auto& vfs = virtual_file_system::instance();
    auto file = vfs.open(folder.wfile("a.bin"));
    ASSERT_NE(file, nullptr);
    char first[3];
    ASSERT_EQ(vfs.read(3, *file, first), 3);

    // The count is cut at the end of the file, and an offset that is negative, at the end or far
    // beyond it yields 0 bytes. The result must not be negative, as the cast below would turn it
    // into a huge length.
    struct { std::int64_t offset; std::int32_t count; std::string bytes; } cases[] = {
        {7, 10, "789"}, {0, 4, "0123"}, {9, 1, "9"}, {10, 1, ""}, {-1, 4, ""}, {4, 0, ""},
        {std::int64_t(1) << 40, 4, ""},
    };
    for (const auto& c : cases) {
        char buffer[16] = {};
        const std::int32_t got = vfs.read_at(*file, c.offset, c.count, buffer);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), c.bytes) << c.offset;
    }
    // The stream goes on where it was.
    char next[2];
    // The first read took "012", so "34" proves that none of the read_at calls moved the position.
    ASSERT_EQ(vfs.read(2, *file, next), 2);
    EXPECT_EQ(std::string(next, 2), "34");
}

TEST(virtual_file_system, a_file_that_shrank_is_read_short_and_position_follows_the_bytes)
{
    temp_folder folder;
    write_bytes(folder.file("a.bin"), "0123456789");
    auto& vfs = virtual_file_system::instance();
    auto file = vfs.open(folder.wfile("a.bin"));
    ASSERT_NE(file, nullptr);
    // Shrinking the file after open makes the size noted there, 10, outdated. The position must
    // advance by the 3 bytes that arrived and not by the 10 requested, or later reads would start
    // at the wrong place.
    std::filesystem::resize_file(folder.file("a.bin"), 3);
    char buffer[16];
    EXPECT_EQ(vfs.read(10, *file, buffer), 3);
    EXPECT_EQ(file->position, 3);
    EXPECT_EQ(vfs.read(10, *file, buffer), 0);
}

TEST(virtual_file_system, load_file_gives_the_whole_content)
{
    temp_folder folder;
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "a".
    std::string bytes("a\0b\xFF", 4);
    write_bytes(folder.file("a.bin"), bytes);
    write_bytes(folder.file("empty.bin"), "");
    auto& vfs = virtual_file_system::instance();

    file_buffer whole = vfs.load_file(folder.wfile("a.bin"));
    ASSERT_TRUE(whole.loaded());
    EXPECT_EQ(whole.size, 4);
    EXPECT_EQ(whole.position, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.data.get()), 4), bytes);

    file_buffer empty = vfs.load_file(folder.wfile("empty.bin"));
    // An empty file counts as loaded, so loaded(), and not a size of 0, tells success from
    // failure.
    EXPECT_TRUE(empty.loaded());
    EXPECT_EQ(empty.size, 0);
}

TEST(virtual_file_system, load_file_of_a_missing_file_logs_and_gives_no_data)
{
    temp_folder folder;
    // The log is shared by the whole process and may hold entries from other tests, so only the
    // growth by one is checked.
    std::size_t logged = error_log::instance().entries().size();
    file_buffer none = virtual_file_system::instance().load_file(folder.wfile("missing.bin"));
    EXPECT_FALSE(none.loaded());
    EXPECT_EQ(none.size, 0);
    EXPECT_EQ(error_log::instance().entries().size(), logged + 1);
    EXPECT_EQ(error_log::instance().last(), L"Unable to load file: " + folder.wfile("missing.bin") + L".");
}

TEST(virtual_file_system, load_file_fails_when_fewer_bytes_arrive_than_the_size_promised)
{
    // sysfs files report a size of a page but hold only a line of text.
    const std::wstring path = L"/sys/kernel/mm/transparent_hugepage/enabled";
    std::int64_t reported = file_size(path);
    std::string actual = testing::read_bytes(to_utf8(path));
    // A reported size of 0 also covers a system without this file. Where the content is as long as
    // promised, a short read cannot occur and there is nothing to test.
    if (reported == 0 || static_cast<std::int64_t>(actual.size()) >= reported)
        GTEST_SKIP() << "no file here whose size promises more than it holds";

    // Content that arrives incomplete is dropped altogether: the caller gets no data and a size of
    // 0, not the part that was read.
    file_buffer short_read = virtual_file_system::instance().load_file(path);
    EXPECT_FALSE(short_read.loaded());
    EXPECT_EQ(short_read.size, 0);
    EXPECT_EQ(error_log::instance().last(), L"Unable to load file: " + path + L".");
}

} // namespace
} // namespace quorvel

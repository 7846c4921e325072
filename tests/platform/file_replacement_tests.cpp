#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_replacement.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

using quorvel::testing::read_bytes;
using quorvel::testing::temp_folder;
using quorvel::testing::write_bytes;
namespace fs = std::filesystem;

std::size_t files_in(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

TEST(file_replacement, commit_replaces_the_target_and_keeps_its_permissions)
{
    temp_folder folder;
    write_bytes(folder.file("t"), "old");
    fs::permissions(folder.file("t"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        file_replacement file(folder.file("t"));
        ASSERT_NE(file.stream(), nullptr);
        EXPECT_EQ(fs::path(file.temporary_path()).parent_path(), fs::path(folder.path()));
        std::fputs("new", file.stream());
        EXPECT_EQ(read_bytes(folder.file("t")), "old");   // untouched until commit
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(read_bytes(folder.file("t")), "new");
    EXPECT_EQ(fs::status(folder.file("t")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(file_replacement, without_commit_nothing_changes)
{
    temp_folder folder;
    write_bytes(folder.file("t"), "old");
    {
        file_replacement file(folder.file("t"));
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("half", file.stream());
    }
    EXPECT_EQ(read_bytes(folder.file("t")), "old");
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(file_replacement, creates_a_new_file)
{
    temp_folder folder;
    file_replacement file(folder.file("fresh"));
    ASSERT_NE(file.stream(), nullptr);
    std::fputs("x", file.stream());
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(read_bytes(folder.file("fresh")), "x");
}

TEST(file_replacement, fails_without_harm_where_it_cannot_write)
{
    temp_folder folder;
    fs::create_directory(folder.file("dir"));
    {
        file_replacement onto_folder(folder.file("dir"));
        ASSERT_NE(onto_folder.stream(), nullptr);
        std::fputs("x", onto_folder.stream());
        EXPECT_FALSE(onto_folder.commit());
    }
    EXPECT_TRUE(fs::is_directory(folder.file("dir")));
    EXPECT_EQ(files_in(folder.path()), 1u);

    file_replacement nowhere(folder.file("missing/t"));
    EXPECT_EQ(nowhere.stream(), nullptr);
    EXPECT_FALSE(nowhere.commit());
    file_replacement empty("");
    EXPECT_FALSE(empty.commit());
}

TEST(file_replacement, a_read_only_target_is_refused_and_kept)
{
    temp_folder folder;
    write_bytes(folder.file("locked"), "old");
    fs::permissions(folder.file("locked"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        file_replacement file(folder.file("locked"));
        EXPECT_EQ(file.stream(), nullptr);
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(read_bytes(folder.file("locked")), "old");
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(file_replacement, a_link_survives_and_the_file_it_names_is_replaced)
{
    temp_folder folder;
    fs::create_directory(folder.file("real"));
    write_bytes(folder.file("real/t"), "old");
    fs::create_symlink(folder.file("real/t"), folder.file("link"));
    {
        file_replacement file(folder.file("link"));
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("new", file.stream());
        EXPECT_TRUE(file.commit());
    }
    EXPECT_TRUE(fs::is_symlink(folder.file("link")));
    EXPECT_EQ(read_bytes(folder.file("real/t")), "new");
    EXPECT_EQ(files_in(folder.file("real")), 1u);
}

} // namespace
} // namespace quorvel::platform

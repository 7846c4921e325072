/*
 * Checks the file system queries against a temporary folder made by each test that needs one: kind
 * and size of a path, the listing of a directory, and the user's configuration directory. The last
 * depends on environment variables shared by the whole process, so that test saves them, changes
 * them step by step and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/file_queries.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

using quorvel::testing::temp_folder;
using quorvel::testing::write_bytes;

TEST(file_queries, kind_and_size)
{
    temp_folder folder;
    write_bytes(folder.file("f"), "abc");
    // Failure is reported through the values themselves: a path that leads through a plain file,
    // such as f/inside, counts as missing, and whatever is not a file has size 0.
    struct { std::string path; entry_kind kind; std::int64_t size; } cases[] = {
        {folder.file("f"), entry_kind::file, 3},
        {folder.path(), entry_kind::directory, 0},
        {folder.file("missing"), entry_kind::missing, 0},
        {folder.file("f/inside"), entry_kind::missing, 0},
        {"", entry_kind::missing, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kind_of(c.path), c.kind) << c.path;
        EXPECT_EQ(size_of(c.path), c.size) << c.path;
    }
}

TEST(file_queries, list_directory_without_dot_entries)
{
    temp_folder folder;
    write_bytes(folder.file("b.png"), "");
    ASSERT_TRUE(make_directory(folder.file("sub")));
    // Making a directory that already exists reports false.
    EXPECT_FALSE(make_directory(folder.file("sub")));
    auto entries = list_directory(folder.path());
    // Directories are read in no fixed order, so sort before checking by position.
    std::sort(entries.begin(), entries.end(),
              [](const directory_entry& a, const directory_entry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b.png");
    EXPECT_FALSE(entries[0].is_directory);
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_TRUE(entries[1].is_directory);
    EXPECT_TRUE(list_directory(folder.file("missing")).empty());
}

TEST(file_queries, user_config_directory_follows_xdg_then_home)
{
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    std::string saved_xdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    bool had_xdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    EXPECT_EQ(user_config_directory(), "/elsewhere/config");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);   // must be absolute to count
    EXPECT_EQ(user_config_directory(), "/home/someone/.config");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(user_config_directory(), "/home/someone/.config");

    ::setenv("HOME", saved_home.c_str(), 1);
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (had_xdg)
        ::setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
}

} // namespace
} // namespace quorvel::platform

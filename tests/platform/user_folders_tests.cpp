/*
 * Checks how folders are found from environment variables, a user-dirs file and the disk. One test
 * feeds text straight to the parser; others change the environment through a guard object that
 * puts it back when the test ends. The pictures test also adds and replaces files in a temporary
 * home between calls, so each expectation there depends on the steps before it.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/user_folders.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

using quorvel::testing::temp_folder;
using quorvel::testing::write_bytes;

// Sets environment variables for one test and puts the old values back.
class environment {
public:
    void set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        // Copies the old value before setenv or unsetenv can invalidate the pointer from getenv. A
        // variable that was not set is kept as nullopt, apart from one set to empty text.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~environment()
    {
        // Undone newest first, because a name may be set twice: XDG_DATA_HOME goes back to
        // "/data/anna" and then to the value from before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(user_folders, user_dirs_file_values)
{
    // An empty expected value means no usable setting. "$HOME" counts only as a whole name, so
    // "$HOMEWORK/x" must not become "/home/annaWORK/x"; of two settings the later one wins.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/anna/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"$HOME/Bilder/\"\n", "/home/anna/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/anna"},
        {"XDG_PICTURES_DIR=\"relative/photos\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"#XDG_PICTURES_DIR=\"/srv/photos\"\n", ""},
        {"XDG_PICTURES_DIRS=\"/srv/photos\"\n", ""},
        {"XDG_PICTURES_DIR=\"/unclosed\n", ""},
        {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", "/second"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(user_dir_from(c.text, "XDG_PICTURES_DIR", "/home/anna"), c.expected) << c.text;
}

TEST(user_folders, data_folders_follow_xdg_then_home)
{
    environment env;
    env.set("HOME", "/home/anna");
    env.set("XDG_DATA_HOME", "/data/anna");
    // Splits into five parts: the relative one and the two empty ones are dropped, and
    // "/opt/share/" loses its final slash.
    env.set("XDG_DATA_DIRS", "/opt/share/:relative:/usr/share::");
    EXPECT_EQ(user_data_directory(), "/data/anna");
    EXPECT_EQ(system_data_directories(), (std::vector<std::string>{"/opt/share", "/usr/share"}));

    env.set("XDG_DATA_HOME", "relative/data");  // must be absolute to count
    env.set("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(user_data_directory(), "/home/anna/.local/share");
    EXPECT_EQ(system_data_directories(), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
}

TEST(user_folders, the_program_folder_is_where_this_test_runs_from)
{
    EXPECT_EQ(std::filesystem::path(executable_directory()), std::filesystem::path(MW_BINARY_DIR) / "tests");
}

TEST(user_folders, pictures_from_user_dirs_else_home_pictures_when_it_exists)
{
    temp_folder home;
    // Declared after home, so the variables are restored before the temporary folder goes.
    environment env;
    env.set("HOME", home.path());
    env.set("XDG_CONFIG_HOME", home.path() + "/config");
    std::filesystem::create_directories(home.file("config"));
    EXPECT_EQ(pictures_directory(), "");  // no setting, no ~/Pictures

    std::filesystem::create_directories(home.file("Pictures"));
    EXPECT_EQ(pictures_directory(), home.file("Pictures"));

    std::filesystem::create_directories(home.file("Fotos"));
    write_bytes(home.file("config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(pictures_directory(), home.file("Fotos"));

    // ~/Pictures still exists here, yet a setting that names a missing folder gives an empty
    // result and does not fall back to it.
    write_bytes(home.file("config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Gone\"\n");
    EXPECT_EQ(pictures_directory(), "");

    // Set to home itself: the user has no Pictures folder.
    write_bytes(home.file("config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/\"\n");
    EXPECT_EQ(pictures_directory(), "");
    EXPECT_EQ(home_directory(), home.path());

    // A pipe in its place is not waited on: as if there were no setting.
    std::filesystem::remove(home.file("config/user-dirs.dirs"));
    // Opening a pipe for reading normally blocks until a writer comes, so a lookup that did so
    // would hang here. The file is removed first because mkfifo fails on an existing path.
    ASSERT_EQ(::mkfifo(home.file("config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(pictures_directory(), home.file("Pictures"));
}

} // namespace
} // namespace quorvel::platform

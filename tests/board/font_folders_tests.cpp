/*
 * Tests where fonts are searched for and which copy of a font is used. The first tests feed places
 * to font_search_folders and compare the ordered result, then check the places of the running
 * program. The fixture sets up a user folder and a built-in one, and its tests pass both to
 * load_found to see overrides, missing files and damaged files.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fonts.h"
#include "board/font_folders.h"
#include "board/project_fixture.h"
#include "foundation/text_encoding.h"
#include "imaging/gfont.h"
#include "imaging/gfont_size.h"

namespace quorvel::testing {
namespace {

TEST(font_folders, searched_in_order_once_each_with_the_users_own_first)
{
    font_places places;
    places.current_folder = L"/home/anna/boards/";
    places.executable_folder = L"/opt/moodwall/bin";
    places.user_data_folder = L"/home/anna/.local/share";
    // One folder appears twice and one ends in a slash; the result lists each once, with uniform
    // endings. The share folder beside bin comes from the executable's parent.
    places.system_data_folders = {L"/usr/local/share", L"/usr/share/", L"/usr/local/share"};
    EXPECT_EQ(font_search_folders(places), (std::vector<std::wstring>{
                                               L"/home/anna/.local/share/moodwall/fonts/",
                                               L"/home/anna/boards/data/fonts/",
                                               L"/opt/moodwall/bin/data/fonts/",
                                               L"/opt/moodwall/share/moodwall/fonts/",
                                               L"/usr/local/share/moodwall/fonts/",
                                               L"/usr/share/moodwall/fonts/",
                                           }));

    // Started from the build folder: the current folder and the program's are one.
    places = font_places{};
    // The two spellings differ by the final slash, yet give one entry.
    places.current_folder = L"/src/build/";
    places.executable_folder = L"/src/build";
    EXPECT_EQ(font_search_folders(places), (std::vector<std::wstring>{
                                               L"/src/build/data/fonts/",
                                               L"/src/share/moodwall/fonts/",
                                           }));
}

TEST(font_folders, the_running_program_is_found_with_its_environment)
{
    const font_places places = current_font_places(L"/somewhere/");
    EXPECT_EQ(places.current_folder, L"/somewhere/");
    // The test program lives in the build tree's tests folder.
    EXPECT_EQ(std::filesystem::path(places.executable_folder), std::filesystem::path(MW_BINARY_DIR) / "tests");
    EXPECT_FALSE(places.system_data_folders.empty());
}

class board_fonts_search : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_board_fonts(built_in);
        std::filesystem::create_directories(user.file("moodwall/fonts"));
    }

    std::vector<std::wstring> folders() const
    {
        // Order is precedence, so the user's folder comes first.
        return {from_utf8(user.path() + "/moodwall/fonts/"), from_utf8(built_in.path() + "/")};
    }

    // The red channel is in every fixture colour; green tells yellow Venus from red Angostura.
    static int green_of(const gfont* font) { return font->sizes.at(24)->atlas().at(0, 0)[1]; }

    temp_folder built_in;
    temp_folder user;
};

TEST_F(board_fonts_search, a_users_font_overrides_the_built_in_one_of_that_name)
{
    // Angostura's data under Venus's file name: a green of 0 then proves that the user's copy was
    // loaded.
    std::filesystem::copy_file(built_in.file("angostura.gfont"), user.file("moodwall/fonts/venus.gfont"));
    board_fonts fonts;
    std::wstring error;
    ASSERT_TRUE(fonts.load_found(folders(), error)) << to_utf8(error);
    // The override replaces a font instead of adding a sixth, and Venus keeps index 3.
    ASSERT_EQ(fonts.font_list.size(), 5u);
    EXPECT_EQ(green_of(fonts.font_by_name(L"Venus")), 0);
    // The other four still come from the built-in folder.
    EXPECT_EQ(green_of(fonts.font_by_name(L"Soul")), 255);
    EXPECT_EQ(fonts.font_name_at(3), L"Venus");

    // The control: without the user's folder the same name gives the yellow font.
    board_fonts plain;
    ASSERT_TRUE(plain.load_found({from_utf8(built_in.path() + "/")}, error));
    EXPECT_EQ(green_of(plain.font_by_name(L"Venus")), 255);
}

TEST_F(board_fonts_search, a_font_found_nowhere_names_every_folder_searched)
{
    std::filesystem::remove(built_in.file("steelfish.gfont"));
    board_fonts fonts;
    std::wstring error;
    EXPECT_FALSE(fonts.load_found(folders(), error));
    EXPECT_EQ(error, L"Unable to find font: Steel (steelfish.gfont). Folders searched:\n" + folders()[0] + L"\n" +
                         folders()[1]);
    // Loading stops at the missing font, and the two loaded before it stay in the list.
    EXPECT_EQ(fonts.font_list.size(), 2u);

    // A damaged file is reported as the one it is, not passed over.
    write_bytes(built_in.file("steelfish.gfont"), "GFONT");
    // The same object is loaded again after its failure, and the message now names the one damaged
    // file with its folder.
    EXPECT_FALSE(fonts.load_found(folders(), error));
    EXPECT_EQ(error, L"Unable to load font: Steel (" + folders()[1] + L"steelfish.gfont)");
}

} // namespace
} // namespace quorvel::testing

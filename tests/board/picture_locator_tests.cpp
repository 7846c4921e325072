/*
 * Checks how a board whose picture files have moved is put right, one located file at a time. The
 * fixture saves a project, moves its pictures and opens it again, so that each block starts as a
 * placeholder. The test then passes block indexes and new paths to the locator, which changes the
 * opened board itself and searches the new folder for the other missing pictures.
 */
#include "board/picture_locator.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "board/project_file.h"
#include "board/project_fixture.h"
#include "foundation/text_encoding.h"
#include "support/inserted_pictures.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

// Three pictures saved from "old/", two of them then moved to "new/", one to "other/".
class picture_locator_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_board_fonts(fonts_folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(fonts_folder.path() + "/"), error));
        for (const char* folder : {"old", "new", "other", "project"})
            fs::create_directories(root.file(folder));
        board_document board;
        board.board_width = 100;
        board.board_height = 100;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
            write_bytes(root.file(std::string("old/") + name), solid_bmp(4, 3, 0x102030));
            ASSERT_TRUE(testing::insert_picture(board, root.wfile(std::string("old/") + name), 20, 20));
        }
        // The project must be saved before the files are moved, so that it stores the paths under
        // old/.
        ASSERT_TRUE(save_project(board, root.wfile("project/board.moodwall")));
        fs::rename(root.file("old/a.bmp"), root.file("new/a.bmp"));
        fs::rename(root.file("old/b.bmp"), root.file("other/b.bmp"));
        fs::rename(root.file("old/c.bmp"), root.file("new/c.bmp"));
        // Keeping missing pictures is what lets the load succeed here, with three placeholder
        // blocks in their saved order.
        ASSERT_TRUE(load_project(opened, fonts, root.wfile("project/board.moodwall"), missing_pictures::kept));
    }

    temp_folder root;
    temp_folder fonts_folder;
    board_fonts fonts;
    board_document opened;
};

TEST_F(picture_locator_test, a_located_picture_brings_the_others_of_its_folder)
{
    picture_locator locator(opened);
    ASSERT_EQ(locator.missing(), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(locator.stored_path(1), root.wfile("old/b.bmp"));
    // An index past the last block gives an empty path, and locate refuses it below even with a
    // readable picture.
    EXPECT_EQ(locator.stored_path(3), L"");

    // A file that is no picture changes nothing.
    write_bytes(root.file("new/broken.bmp"), "no picture");
    EXPECT_FALSE(locator.locate(2, root.wfile("new/broken.bmp")));
    EXPECT_FALSE(locator.locate(3, root.wfile("new/c.bmp")));
    EXPECT_EQ(locator.missing().size(), 3u);
    EXPECT_EQ(locator.located(), 0u);

    // c located in new/: a, missing too, is found there; b stays missing.
    ASSERT_TRUE(locator.locate(2, root.wfile("new/c.bmp")));
    EXPECT_EQ(locator.missing(), (std::vector<std::size_t>{1}));
    // The count includes the picture that was brought along, not just the one asked for.
    EXPECT_EQ(locator.located(), 2u);
    // The reference stays in use after the next locate, so the later checks see the blocks as that
    // call left them.
    const auto& blocks = opened.image_blocks->blocks();
    EXPECT_EQ(blocks[0]->file(), root.wfile("new/a.bmp"));
    EXPECT_EQ(blocks[2]->file(), root.wfile("new/c.bmp"));
    EXPECT_FALSE(blocks[0]->placeholder());
    EXPECT_TRUE(blocks[1]->placeholder());
    EXPECT_TRUE(blocks[0]->cache_is_current());

    // Located under another name, it keeps its place too.
    write_bytes(root.file("other/renamed.bmp"), solid_bmp(8, 8, 0x405060));
    ASSERT_TRUE(locator.locate(0, root.wfile("other/renamed.bmp")));
    EXPECT_TRUE(locator.missing().empty());
    EXPECT_EQ(locator.located(), 3u);
    EXPECT_EQ(blocks[1]->file(), root.wfile("other/renamed.bmp"));
    // The new file is 8 x 8, but the block keeps the 4 x 3 size it had on the board.
    EXPECT_EQ(blocks[1]->width(), 4);
    EXPECT_EQ(blocks[1]->height(), 3);
}

} // namespace
} // namespace quorvel::testing

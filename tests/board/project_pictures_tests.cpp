// Where a project's pictures are found when they moved, and what is kept of those found nowhere.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_export.h"
#include "board/project_file.h"
#include "board/project_fixture.h"
#include "foundation/config_document.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "support/config_tree_dump.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

// Each test runs on a new instance of this fixture, so the folders, fonts and pictures are made
// afresh and a test may move, overwrite or delete them without touching the next one. Tests keep
// projects and their pictures in root, while exported images go to scratch, outside any project's
// folder.
class project_pictures_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The font files have to be on disk before the load. A failed assertion in SetUp also
        // keeps the test body from running, so no test starts with half-made folders.
        write_board_fonts(fonts_folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(fonts_folder.path() + "/"), error)) << to_utf8(error);
        // The project's folder holds one picture in a subfolder; the other lies outside it.
        fs::create_directories(root.file("project/photos"));
        fs::create_directories(root.file("outside"));
        // copy_file does not create folders, so both targets are made first. The pictures come
        // from a separate folder so that root holds each one only at the place the tests name:
        // warm.bmp below project, cool.bmp beside it.
        temp_folder pictures;
        write_pictures(pictures);
        fs::copy_file(pictures.file("warm.bmp"), root.file("project/photos/warm.bmp"));
        fs::copy_file(pictures.file("cool.bmp"), root.file("outside/cool.bmp"));
    }

    // fill_board's board with its pictures from the project's folder and from outside it.
    void make_board(board_document& board)
    {
        // fill_board expects both pictures at the top of one folder, while root keeps them in two.
        // The blocks are therefore loaded from a throwaway folder with the same pictures and then
        // pointed at the files in root.
        temp_folder pictures;
        write_pictures(pictures);
        fill_board(board, fonts, pictures);
        board.image_blocks->blocks()[0]->set_file(root.wfile("project/photos/warm.bmp"));
        board.image_blocks->blocks()[1]->set_file(root.wfile("outside/cool.bmp"));
        // fill_board hides this picture. Shown, it takes part in the export comparisons: its 20
        // columns run from -5 to 15, so 15 of them fall on the board.
        board.image_blocks->blocks()[1]->set_visible(true);
    }

    // Exports the board as PNG, reads that file back and returns its pixels row by row. Each call
    // overwrites the same export.png, yet two calls can stand in one comparison because the pixels
    // are copied out before the return. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    static std::vector<std::uint32_t> exported(const board_document& board, const temp_folder& folder)
    {
        EXPECT_TRUE(export_image(board, folder.wfile("export.png")));
        image picture;
        EXPECT_TRUE(picture.load(folder.wfile("export.png")));
        return std::vector<std::uint32_t>(picture.words(),
                                          picture.words() + std::size_t(picture.width()) * picture.height());
    }

    // Relies on the pictures being the root's first children, in board order: 0 is warm.bmp and 1
    // is cool.bmp. The reference points into the document, which has to outlive it.
    static const config_element& image_element(const config_document& document, std::size_t index)
    {
        return document.root.child_at(index);
    }

    temp_folder root;
    temp_folder fonts_folder;
    temp_folder scratch;
    board_fonts fonts;
};

// A relative path is written only for a picture below the folder of the project file. With the
// project at project/board.moodwall, project/photos/warm.bmp becomes photos/warm.bmp, while
// outside/cool.bmp keeps its absolute path alone.
TEST_F(project_pictures_test, a_picture_inside_the_projects_folder_gets_a_relative_path_too)
{
    board_document board;
    make_board(board);
    ASSERT_TRUE(save_project(board, root.wfile("project/board.moodwall")));

    config_document written;
    ASSERT_TRUE(written.load(root.wfile("project/board.moodwall")));
    const config_element& inside = image_element(written, 0);
    const config_element& outside = image_element(written, 1);
    // The absolute path stays where older builds read it.
    EXPECT_EQ(inside.find_property(L"filename")->value, root.wfile("project/photos/warm.bmp"));
    // Asserted rather than expected, because the next check dereferences the property it looks up.
    ASSERT_TRUE(inside.has_property(L"relative_filename"));
    EXPECT_EQ(inside.find_property(L"relative_filename")->value, L"photos/warm.bmp");
    EXPECT_EQ(outside.find_property(L"filename")->value, root.wfile("outside/cool.bmp"));
    EXPECT_FALSE(outside.has_property(L"relative_filename"));

    // Saved through a relative project path, the same file.
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process. It is put back before the result is
    // asserted, since a failed ASSERT returns at once and would leave later tests running in this
    // folder.
    fs::current_path(root.path());
    const bool saved = save_project(board, L"project/again.moodwall");
    fs::current_path(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(read_bytes(root.file("project/again.moodwall")), read_bytes(root.file("project/board.moodwall")));
}

TEST_F(project_pictures_test, a_project_moved_with_its_photos_opens_and_exports_the_same)
{
    board_document board;
    make_board(board);
    ASSERT_TRUE(save_project(board, root.wfile("project/board.moodwall")));
    // Taken while the files still lie where the board points, so the pixels are a reference from
    // before the move.
    const std::vector<std::uint32_t> expected = exported(board, scratch);

    // The whole folder goes elsewhere, the picture from outside into it, under a new folder.
    temp_folder other;
    // A rename works only within one file system, so both temporary folders have to share one.
    fs::rename(root.file("project"), other.file("moved"));
    fs::create_directories(other.file("moved/more/outside"));
    // Neither stored path leads to this picture now: the absolute one is gone and no relative one
    // was written for it. The load has to find it below the project's new folder, two levels down.
    fs::rename(root.file("outside/cool.bmp"), other.file("moved/more/outside/cool.bmp"));

    board_document opened;
    // Made before the load so that it catches reports from it; an empty list shows that both
    // pictures were found without telling the user anything.
    report_recorder reports;
    ASSERT_TRUE(load_project(opened, fonts, other.wfile("moved/board.moodwall")));
    EXPECT_TRUE(reports.messages.empty());
    ASSERT_EQ(opened.image_blocks->size(), 2u);
    EXPECT_EQ(opened.image_blocks->blocks()[0]->file(), other.wfile("moved/photos/warm.bmp"));
    EXPECT_EQ(opened.image_blocks->blocks()[1]->file(), other.wfile("moved/more/outside/cool.bmp"));
    EXPECT_FALSE(opened.image_blocks->blocks()[0]->placeholder());
    EXPECT_EQ(exported(opened, scratch), expected);

    // The next save writes where they were found.
    ASSERT_TRUE(save_project(opened, other.wfile("moved/board.moodwall")));
    config_document written;
    ASSERT_TRUE(written.load(other.wfile("moved/board.moodwall")));
    EXPECT_EQ(image_element(written, 0).find_property(L"filename")->value, other.wfile("moved/photos/warm.bmp"));
    // This picture had no relative path in the first file. It now lies below the project's folder,
    // so the save gives it one.
    EXPECT_EQ(image_element(written, 1).find_property(L"relative_filename")->value, L"more/outside/cool.bmp");
}

TEST_F(project_pictures_test, a_file_written_before_relative_paths_opens_as_it_did)
{
    // Nothing but absolute paths, as every earlier build wrote: read unchanged.
    board_document board;
    make_board(board);
    config_document older;
    // With an empty project path there is no folder to be relative to, which yields a file with
    // absolute paths only. The loop confirms that before the file is used as an old one.
    write_project(board, L"", older.root);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(image_element(older, i).has_property(L"relative_filename"));
    ASSERT_TRUE(older.save(root.wfile("project/old.moodwall")));

    board_document opened;
    ASSERT_TRUE(load_project(opened, fonts, root.wfile("project/old.moodwall")));
    // The summary includes each caption's font pointer, so it can match only because both boards
    // take their fonts from the same board_fonts object.
    EXPECT_EQ(board_summary(opened), board_summary(board));
    EXPECT_EQ(exported(opened, scratch), exported(board, scratch));
}

TEST_F(project_pictures_test, a_missing_picture_is_refused_or_kept_in_its_place)
{
    board_document board;
    make_board(board);
    ASSERT_TRUE(save_project(board, root.wfile("project/board.moodwall")));
    fs::remove(root.file("outside/cool.bmp"));
    // A file of a later build: an attribute this one does not know stays with the placeholder.
    config_document document;
    ASSERT_TRUE(document.load(root.wfile("project/board.moodwall")));
    document.root.child_at(1).property(L"caption").set_string(L"from a later build");
    ASSERT_TRUE(document.save(root.wfile("project/board.moodwall")));
    // The bytes with the unknown attribute in them are the reference for the save further down.
    const std::string file = read_bytes(root.file("project/board.moodwall"));

    {
        board_document refused;
        report_recorder reports;
        // Without a fourth argument a single missing picture refuses the whole project, and the
        // user gets one message naming the path that was tried.
        EXPECT_FALSE(load_project(refused, fonts, root.wfile("project/board.moodwall")));
        ASSERT_EQ(reports.messages.size(), 1u);
        EXPECT_EQ(reports.messages[0].text,
                  L"Unable to load project: Unable to load file: " + root.wfile("outside/cool.bmp") + L": The file was not found.");
    }

    board_document kept;
    report_recorder reports;
    ASSERT_TRUE(load_project(kept, fonts, root.wfile("project/board.moodwall"), missing_pictures::kept));
    EXPECT_TRUE(reports.messages.empty());
    ASSERT_EQ(kept.image_blocks->size(), 2u);
    const image_block& placeholder = *kept.image_blocks->blocks()[1];
    EXPECT_TRUE(placeholder.placeholder());
    EXPECT_FALSE(kept.image_blocks->blocks()[0]->placeholder());
    // The placeholder takes its placement, mask and scales from the project file, so it can be
    // edited and saved like a loaded picture.
    EXPECT_EQ(placeholder.settings(), board.image_blocks->blocks()[1]->settings());
    EXPECT_EQ(placeholder.file(), root.wfile("outside/cool.bmp"));

    // Exported as nothing: as the board without that picture.
    board.image_blocks->blocks()[1]->set_visible(false);
    EXPECT_EQ(exported(kept, scratch), exported(board, scratch));

    // Saved back, the very same file; moved, only its placement changes.
    ASSERT_TRUE(save_project(kept, root.wfile("project/again.moodwall")));
    EXPECT_EQ(read_bytes(root.file("project/again.moodwall")), file);
    image_block& moved = *kept.image_blocks->blocks()[1];
    // Only the left edge is shifted, so the sides go from -5 and 15 to 2 and 22 while top and
    // bottom stay. That is why just two placement attributes differ below.
    ASSERT_TRUE(moved.move_position(moved.left() + 7, moved.top()));
    moved.set_visible(false);
    ASSERT_TRUE(save_project(kept, root.wfile("project/again.moodwall")));
    config_document again;
    ASSERT_TRUE(again.load(root.wfile("project/again.moodwall")));
    config_element expected;
    // Starting from a copy of the stored element means that whatever is not set here, the unknown
    // caption and the filename included, has to come through the edit and the save unchanged.
    expected.copy_from(document.root.child_at(1));
    expected.property(L"placement_left").set_int(moved.left());
    expected.property(L"placement_right").set_int(moved.right());
    expected.property(L"visible").set_bool(false);
    EXPECT_EQ(dump_config_tree(again.root.child_at(1)), dump_config_tree(expected));
}

// A file that exists but cannot be decoded goes the same two ways as an absent one: refused with
// the decoder's reason in the message, or kept as a placeholder while the other picture loads
// normally.
TEST_F(project_pictures_test, a_picture_found_but_unreadable_is_missing_too)
{
    board_document board;
    make_board(board);
    ASSERT_TRUE(save_project(board, root.wfile("project/board.moodwall")));
    write_bytes(root.file("project/photos/warm.bmp"), "not a picture");

    board_document refused;
    report_recorder reports;
    EXPECT_FALSE(load_project(refused, fonts, root.wfile("project/board.moodwall")));
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0].text,
              L"Unable to load project: Unable to load file: " + root.wfile("project/photos/warm.bmp") + L": The file is not a BMP picture.");

    board_document kept;
    ASSERT_TRUE(load_project(kept, fonts, root.wfile("project/board.moodwall"), missing_pictures::kept));
    EXPECT_TRUE(kept.image_blocks->blocks()[0]->placeholder());
    EXPECT_FALSE(kept.image_blocks->blocks()[1]->placeholder());
}

} // namespace
} // namespace quorvel::testing

// A project opened for the screen holds its large JPEGs reduced, yet exports exactly what a
// project read with every picture whole exports, even once the files have changed or gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/board_edits.h"
#include "board/board_export.h"
#include "board/project_file.h"
#include "board/project_fixture.h"
#include "imaging/image.h"
#include "support/picture_makers.h"

namespace quorvel::testing {
namespace {

// Makes a JPEG whose content depends on the seed, so the same sides with another seed give a
// different picture under the same name. Width and height are the stored sides; an orientation of
// 6 shows them swapped.
std::string photo(int width, int height, int orientation, int seed)
{
    jpeg_recipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.seed = seed;
    const std::string plain = jpeg_bytes(recipe);
    // Orientation 1 means upright, so the file needs no EXIF block.
    if (orientation == 1)
        return plain;
    exif_recipe turned;
    turned.orientation = orientation;
    return with_exif(plain, turned);
}

// Returns no pixels when the file cannot be read. Two unreadable files would compare equal, but
// the failed EXPECT has already marked the test as failed.
std::vector<std::uint32_t> words_of(const std::wstring& path)
{
    image picture;
    EXPECT_TRUE(picture.load(path));
    return picture.empty() ? std::vector<std::uint32_t>()
                           : std::vector<std::uint32_t>(picture.words(), picture.words() + std::size_t(picture.width())
                                                                                                 * picture.height());
}

// Takes a size where set_placement wants right and bottom edges. A failed ASSERT leaves only this
// function, so the caller would go on with a board that lacks the block.
void add(board_document& board, const std::wstring& path, std::int32_t left, std::int32_t top, std::int32_t width,
         std::int32_t height, mask_kind mask)
{
    auto block = std::make_unique<image_block>();
    ASSERT_TRUE(block->load_file(path, 0, 0));
    block->set_placement(left, top, left + width, top + height);
    block->set_mask_type(mask);
    board.image_blocks->append(std::move(block));
}

TEST(reduced_export, a_board_opened_for_the_screen_exports_every_pixel_of_a_whole_decode)
{
    temp_folder folder;
    write_board_fonts(folder);
    board_fonts fonts;
    std::wstring error;
    ASSERT_TRUE(fonts.load(folder.wfile(""), error));
    write_bytes(folder.file("wide.jpg"), photo(1600, 1200, 1, 4));
    write_bytes(folder.file("turned.jpg"), photo(1400, 900, 6, 5));  // shown 900 x 1400

    board_document made;
    made.board_width = 900;
    made.board_height = 700;
    // Each placement calls for the strongest reduction that still covers it. 1600 x 1200 at 1/4 is
    // exactly 400 x 300, but 640 x 480 needs 1/2. The turned photo at 1/8 is 113 wide, too narrow
    // for 135 yet enough for 100, so its two blocks get 1/4 and 1/8.
    add(made, folder.wfile("wide.jpg"), 20, 30, 400, 300, mask_kind::radial);         // 1/4, exactly
    add(made, folder.wfile("wide.jpg"), 500, 350, 640, 480, mask_kind::vertical_cylinder);  // 1/2, cut by the edges
    add(made, folder.wfile("turned.jpg"), -40, 380, 135, 210, mask_kind::horizontal_cylinder);  // 1/4
    add(made, folder.wfile("turned.jpg"), 600, 40, 100, 97, mask_kind::none);          // 1/8, stretched
    ASSERT_TRUE(save_project(made, folder.wfile("board.moodwall")));

    board_document shown, whole;
    // The same file is read twice: the default detail gives the reduced pictures of a board on
    // screen, and the whole detail gives the reference for every export below.
    ASSERT_TRUE(load_project(shown, fonts, folder.wfile("board.moodwall")));
    ASSERT_TRUE(load_project(whole, fonts, folder.wfile("board.moodwall"), missing_pictures::refused,
                             picture_detail::whole));
    const std::int32_t reductions[] = {4, 2, 4, 8};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const image_block& reduced = *shown.image_blocks->blocks()[i];
        const image_block& full = *whole.image_blocks->blocks()[i];
        EXPECT_NE(reduced.kept(), nullptr);
        // Reduced sides round up: 900 at 1/8 is (900 + 7) / 8 = 113, not 112.
        EXPECT_EQ(reduced.picture().width(), (full.picture().width() + reductions[i] - 1) / reductions[i]);
        // Read only to be exported, nothing is reduced and no file's bytes are kept.
        EXPECT_EQ(full.kept(), nullptr);
        EXPECT_EQ(full.picture().width(), full.picture_sides_whole().width);
    }
    ASSERT_TRUE(export_image(whole, folder.wfile("whole.png")));
    // Exported once while the files are untouched, so a difference here comes from the reduction
    // and one further down from the changed files.
    ASSERT_TRUE(export_image(shown, folder.wfile("before.png")));
    EXPECT_EQ(words_of(folder.wfile("before.png")), words_of(folder.wfile("whole.png")));

    // One file now holds another picture of the same size and the other is gone. An export that
    // went back to the disk would show the wrong pixels or fail, so the shown board has to use the
    // bytes it kept.
    write_bytes(folder.file("wide.jpg"), photo(1600, 1200, 1, 8));
    std::remove(folder.file("turned.jpg").c_str());
    ASSERT_TRUE(export_image(shown, folder.wfile("after.png")));
    ASSERT_TRUE(export_image(shown, folder.wfile("after.bmp"), export_settings{50, 80}));
    // The whole board holds its pictures fully decoded, so it is still a valid reference after the
    // files have changed.
    ASSERT_TRUE(export_image(whole, folder.wfile("whole.bmp"), export_settings{50, 80}));
    EXPECT_EQ(words_of(folder.wfile("after.png")), words_of(folder.wfile("whole.png")));
    EXPECT_EQ(words_of(folder.wfile("after.bmp")), words_of(folder.wfile("whole.bmp")));
}

// board_edits needs someone to notify; these tests look at the board itself, so the notices are
// dropped.
class quiet_notices final : public board_notices {
public:
    void board_changed(const board_change&) override {}
};

// Composes the board at its own size from its top left corner. Selection frames are hidden because
// a test selects a picture between two calls, and a frame would make equal boards differ.
std::vector<std::uint32_t> screen(const board_document& board)
{
    std::vector<std::uint32_t> words(std::size_t(board.board_width) * std::size_t(board.board_height));
    // The surface only points into words, which has to stay alive and keep its size while the
    // board is composed.
    pixel_surface target{words.data(), board.board_width, board.board_height};
    board.compose(target, 0, 0, selection_frames::hidden);
    return words;
}

TEST(reduced_export, resizing_its_own_size_a_file_change_and_undo_keep_screen_and_export_true)
{
    temp_folder folder;
    write_bytes(folder.file("wide.jpg"), photo(1600, 1200, 1, 4));
    write_bytes(folder.file("other.jpg"), photo(1200, 1600, 1, 6));
    board_document board;
    board.board_width = 900;
    board.board_height = 700;
    add(board, folder.wfile("wide.jpg"), 20, 30, 200, 150, mask_kind::radial);  // 1/8
    board_document whole;
    whole.board_width = 900;
    whole.board_height = 700;
    add(whole, folder.wfile("wide.jpg"), 20, 30, 200, 150, mask_kind::radial);
    image decoded;
    ASSERT_TRUE(decoded.load(folder.wfile("wide.jpg")));
    // Loading through add reduces the picture, so the reference block is given a full decode
    // instead.
    whole.image_blocks->blocks()[0]->set_picture(decoded);
    ASSERT_TRUE(export_image(whole, folder.wfile("whole.png")));
    const std::vector<std::uint32_t> shown_first = screen(board);
    EXPECT_EQ(board.image_blocks->blocks()[0]->picture().width(), 200);
    // From here on, each change of reduction has to be decoded from the bytes the block kept,
    // since the file cannot be read again.
    std::remove(folder.file("wide.jpg").c_str());

    quiet_notices notices;
    board_edits edits{board, notices};
    const image_block& block = *board.image_blocks->blocks()[0];
    image_settings larger = block.settings();
    larger.right = larger.left + 700;
    larger.bottom = larger.top + 525;
    edits.change_picture(board.image_blocks->id_at(0), larger, L"Size");
    // 1/4 would give 400 x 300, which is too small; 1/2 gives 800 x 600.
    EXPECT_EQ(block.picture().width(), 800);  // 1/2 covers 700 x 525
    edits.select(board.image_blocks->id_at(0));
    edits.use_original_size();
    // The original size is that of the whole picture, not of the 800 pixel reduction held at this
    // moment.
    EXPECT_EQ(block.width(), 1600);
    EXPECT_EQ(block.picture().width(), 1600);
    EXPECT_NE(block.kept(), nullptr);
    // One undo takes back the original size and the other the resize, so the width goes from 1600
    // to 700 to 200. Selecting the picture in between adds no step.
    edits.undo();
    edits.undo();
    EXPECT_EQ(block.picture().width(), 200);
    EXPECT_EQ(screen(board), shown_first);
    ASSERT_TRUE(export_image(board, folder.wfile("undone.png")));
    EXPECT_EQ(words_of(folder.wfile("undone.png")), words_of(folder.wfile("whole.png")));

    // Another file in its place and back: the block that returns is the one that was there.
    ASSERT_TRUE(edits.change_picture_file(board.image_blocks->id_at(0), folder.wfile("other.jpg")));
    EXPECT_NE(screen(board), shown_first);
    edits.undo();
    EXPECT_EQ(screen(board), shown_first);
    // The matching screen proves only the reduced picture; this export proves that the whole one
    // can still be decoded.
    ASSERT_TRUE(export_image(board, folder.wfile("back.png")));
    EXPECT_EQ(words_of(folder.wfile("back.png")), words_of(folder.wfile("whole.png")));
}

} // namespace
} // namespace quorvel::testing

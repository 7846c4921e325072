/*
 * Fills the boards of written_corpus_boards(), saves them into a temporary folder and compares the
 * bytes with reference files of the same names in the source tree. The references hold no
 * visibility for pictures, so with_hidden_pictures adds it, from the board just saved, before the
 * two are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/board_document.h"
#include "board/corpus_board.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_folder;

// The bytes written before, with what has been stored since: those builds wrote no
// visibility for pictures, and now a hidden one ends in visible="false".
std::string with_hidden_pictures(std::string bytes, const board_document& board)
{
    std::size_t at = 0;
    for (const auto& block : board.image_blocks->blocks()) {
        at = bytes.find("type=\"image_block\" />", at);
        if (at == std::string::npos)
            break;
        // Blocks and elements are paired by order alone, so the search only moves forward. A
        // hidden picture's element then ends in type="image_block" visible="false".
        at = bytes.find(" />", at);
        if (!block->is_visible())
            bytes.insert(at, " visible=\"false\"");
        ++at;
    }
    return bytes;
}

TEST(project_corpus, saving_gives_the_bytes_written_before)
{
    const fs::path written = fs::path(MW_SOURCE_DIR) / "tests/data/config_corpus/written";
    temp_folder folder;
    for (const testing::corpus_board& board_case : testing::written_corpus_boards()) {
        board_document board;
        board_case.fill(board);
        // A failed save ends the test before its file is read.
        ASSERT_TRUE(save_project(board, folder.wfile(board_case.file))) << board_case.file;
        EXPECT_EQ(read_bytes(folder.file(board_case.file)),
                  with_hidden_pictures(read_bytes((written / board_case.file).string()), board))
            << board_case.file;
    }
}

} // namespace
} // namespace quorvel

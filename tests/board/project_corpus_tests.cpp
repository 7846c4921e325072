#include <gtest/gtest.h>

#include <filesystem>

#include "board/board_document.h"
#include "board/corpus_board.h"
#include "board/project_file.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_folder;

TEST(project_corpus, saving_gives_the_bytes_written_before)
{
    const fs::path written = fs::path(MW_SOURCE_DIR) / "tests/data/config_corpus/written";
    temp_folder folder;
    for (const testing::corpus_board& board_case : testing::written_corpus_boards()) {
        board_document board;
        board_case.fill(board);
        ASSERT_TRUE(save_project(board, folder.wfile(board_case.file))) << board_case.file;
        EXPECT_EQ(read_bytes(folder.file(board_case.file)), read_bytes((written / board_case.file).string()))
            << board_case.file;
    }
}

} // namespace
} // namespace quorvel

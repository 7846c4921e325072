// Captions of older 8-bit project files, drawn with the fonts the build baked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "board/project_file.h"
#include "elements/text_block_list.h"
#include "elements/user_report.h"
#include "foundation/text_encoding.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;
using testing::write_bytes;

// A 600 x 80 board with one caption, its text attribute's bytes as given.
std::string project_with_caption(const std::string& declaration, const std::string& text)
{
    return declaration +
           "<settings background=\"-3618616\" height=\"80\" type=\"olma\" version=\"1\" width=\"600\">\n"
           "    <block font=\"Venus\" font_b=\"0.000000\" font_g=\"0.000000\" font_r=\"0.000000\" font_size=\"48\""
           " shadow=\"0\" text=\"" + text + "\" transparency=\"1.000000\" type=\"text_block\" visible=\"true\" x=\"10\" y=\"10\" />\n"
           "</settings>\n";
}

class legacy_text : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_report_handler([this](const std::wstring&, const std::wstring& text) { reports.push_back(text); });
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(MW_BINARY_DIR "/data/fonts/"), error)) << to_utf8(error);
    }
    void TearDown() override { set_report_handler(nullptr); }

    // The board of the project: its caption's text and its pixels.
    std::pair<std::wstring, std::vector<std::uint32_t>> drawn(const std::string& name, const std::string& bytes)
    {
        write_bytes(folder.file(name), bytes);
        board_document board;
        EXPECT_TRUE(load_project(board, fonts, folder.wfile(name))) << name;
        if (board.text_blocks->blocks().size() != 1)
            return {};
        std::vector<std::uint32_t> pixels(600 * 80);
        pixel_surface surface{pixels.data(), 600, 80};
        board.compose(surface, 0, 0, selection_frames::hidden);
        return {board.text_blocks->blocks()[0]->text, pixels};
    }

    temp_folder folder;
    board_fonts fonts;
    std::vector<std::wstring> reports;
};

// Windows programs wrote … ’ – € at 0x85 0x92 0x96 0x80, with no declaration; read as
// Latin-1 they were control codes and left out of the drawing.
TEST_F(legacy_text, an_undeclared_8bit_file_draws_the_windows_1252_characters)
{
    const auto legacy = drawn("legacy.moodwall", project_with_caption("", "ctrl \x85\x92\x96\x80 ok"));
    EXPECT_EQ(legacy.first, L"ctrl \u2026\u2019\u2013\u20AC ok");

    const auto typed = drawn("typed.moodwall", project_with_caption("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                                                    "ctrl \u2026\u2019\u2013\u20AC ok"));
    const auto dropped = drawn("dropped.moodwall", project_with_caption("", "ctrl  ok"));
    ASSERT_EQ(legacy.second.size(), std::size_t(600 * 80));
    EXPECT_TRUE(legacy.second == typed.second) << "the legacy caption is drawn otherwise than the same text in UTF-8";
    EXPECT_FALSE(legacy.second == dropped.second) << "the four characters were left out of the drawing";
    // Each one has its glyph: leaving any one out draws another caption.
    for (const char* without : {"\x85\x92\x96", "\x85\x92\x80", "\x85\x96\x80", "\x92\x96\x80"}) {
        const auto fewer = drawn("fewer.moodwall", project_with_caption("", std::string("ctrl ") + without + " ok"));
        EXPECT_FALSE(legacy.second == fewer.second) << without;
    }
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace quorvel

/*
 * Fills boards with fixed, partly extreme values and pairs each filling function with a project
 * file name. A caller walks the table from written_corpus_boards, passes a board to the entry's
 * fill and can then save it for comparison with the named file. The values are derived from loop
 * indices alone, so changing a formula, a table or the order of items changes what is saved.
 */
#pragma once
// The boards behind the projects in tests/data/config_corpus/written/: saving
// them must give exactly the bytes that were written from them before.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "board/board_document.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/config_corpus_trees.h"

namespace quorvel::testing {

// Blocks are filled field by field: no picture or font is needed to write them.
inline void fill_corpus_board(board_document& board)
{
    board.board_width = 1920;
    board.board_height = 1080;
    board.background = default_background;

    const std::vector<std::wstring> texts = odd_texts();
    const wchar_t* const fonts[] = {L"Angostura", L"Soul", L"Steel", L"Venus", L"VSerif"};
    // Rows hold left, right, top, bottom: an ordinary box, one reaching below zero, the integer
    // extremes, an empty one and one with its sides reversed.
    const std::int32_t edges[][4] = {
        {100, 900, 50, 650}, {-40, 20, -30, 10}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX}, {0, 0, 0, 0}, {900, 100, 650, 50},
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto block = std::make_unique<image_block>();
        block->set_file(L"/pictures/" + texts[i] + L".png");
        const auto& e = edges[i % 5];
        // Reordered here, since set_placement takes left, top, right, bottom.
        block->set_placement(e[0], e[2], e[1], e[3]);
        // The cycles of 4, 7, 9 and 3 differ in length, so the settings meet in changing
        // combinations.
        block->set_mask_type(mask_of_number(static_cast<std::int32_t>(i % 4)));
        block->set_mask_scale(static_cast<std::int32_t>(i % 7));
        block->set_distance_scale(static_cast<std::int32_t>(i % 9));
        block->set_visible(i % 3 != 0);
        board.image_blocks->append(std::move(block));
    }
    const float fractions[] = {0.0f, 0.1f, 0.25f, 0.333333f, 0.5f, 1.0f, 0.999999f};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto block = std::make_unique<text_block>();
        block->text = texts[i];
        block->x = static_cast<std::int32_t>(i) * 37 - 100;
        // The first two captions take the integer extremes; from the third on y is 106, 159 and so
        // forth.
        block->y = i == 0 ? INT_MIN : i == 1 ? INT_MAX : static_cast<std::int32_t>(i) * 53;
        block->visible = i % 2 == 0;
        block->font_name = fonts[i % 5];
        block->font_size = static_cast<std::int32_t>(8 + i * 4);
        // Offsets keep the channels apart: for i = 3 red is 0.333333, green 1.0, blue 0.0 and the
        // transparency below 0.1.
        block->colour = text_colour{fractions[i % 7], fractions[(i + 2) % 7], fractions[(i + 4) % 7], 1.0f};
        block->transparency = fractions[(i + 5) % 7];
        block->shadow = static_cast<std::int32_t>(i % 2);
        board.text_blocks->append(std::move(block));
    }
}

// A board as the application starts it: no items.
inline void fill_empty_board(board_document& board)
{
    board.board_width = 1024;
    board.board_height = 768;
    board.background = default_background;
}

struct corpus_board {
    const char* file;
    void (*fill)(board_document& board);
};

inline const std::vector<corpus_board>& written_corpus_boards()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<corpus_board> boards = {
        {"every_item.moodwall", fill_corpus_board},
        {"empty_board.moodwall", fill_empty_board},
    };
    return boards;
}

} // namespace quorvel::testing

#pragma once
#include <cstddef>
#include <string>
#include <vector>

// What the board items list shows, worked out from the two item lists alone:
// the pictures first, then the captions, each in stacking order.
namespace quorvel {

class image_block_list;
class text_block_list;
class item_selection;

struct board_item_row {
    std::wstring text;
    bool highlighted = false;
};

// Which block a row stands for; kind none for a row outside both lists.
struct board_item {
    enum class kind { none, image, text };
    kind type = kind::none;
    std::size_t index = 0;
};

// Rows of the selected items are highlighted.
std::vector<board_item_row> board_item_rows(const image_block_list& images, const text_block_list& texts,
                                            const item_selection& selection);
board_item board_item_at(long row, std::size_t image_count, std::size_t text_count);

} // namespace quorvel

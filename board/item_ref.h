#pragma once
#include <cstddef>
#include <optional>

namespace quorvel {

class board_document;
class image_block;
class image_block_list;
class text_block;
class text_block_list;

// Which list an item lies in.
enum class item_kind { picture, caption };

// One item of the board by its list and its position there. Positions change as items
// come and go, so a reference holds only until the next edit; the history can keep
// them because undo and redo bring back exactly the board each step was made on.
struct item_ref {
    item_kind kind = item_kind::picture;
    std::size_t index = 0;

    bool operator==(const item_ref& other) const { return kind == other.kind && index == other.index; }
    bool operator!=(const item_ref& other) const { return !(*this == other); }
};

// The selected item, if any.
using item_selection = std::optional<item_ref>;

} // namespace quorvel

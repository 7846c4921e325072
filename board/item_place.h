#pragma once
#include <cstddef>

namespace quorvel {

// Which list an item lies in.
enum class item_kind { picture, caption };

// Where an item lies now: its list and its position there. Positions change with every
// edit that adds, removes or restacks, so only an edit that is running uses one; whatever
// is kept holds the item's id.
struct item_place {
    item_kind kind = item_kind::picture;
    std::size_t index = 0;
};

} // namespace quorvel

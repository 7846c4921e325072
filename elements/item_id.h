#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace quorvel {

// An item of the board by a number it keeps for as long as the board is open, whatever
// is added, removed or restacked around it. Ids are never written to a project: every
// item read gets a new one. Zero is no item.
struct item_id {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const item_id& other) const { return value == other.value; }
    bool operator!=(const item_id& other) const { return value != other.value; }
    bool operator<(const item_id& other) const { return value < other.value; }
};

// An id no item has had before in this process, so an id kept from one board can never
// name an item of the next.
item_id fresh_item_id();

} // namespace quorvel

template <>
struct std::hash<quorvel::item_id> {
    std::size_t operator()(const quorvel::item_id& id) const noexcept { return std::hash<std::uint64_t>()(id.value); }
};

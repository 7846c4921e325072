#pragma once
#include <cstdint>

namespace quorvel {

class board_document;

// What one turn of the wheel does on the canvas.
enum class wheel_use {
    restyle,        // steps a setting of the selected item, as the wheel always did
    scroll_down,    // scrolls the view vertically
    scroll_across,  // scrolls the view horizontally
    zoom,           // zooms about the pointer
};

// Ctrl zooms; a sideways turn scrolls across; with an item selected and the pointer on an
// item (or on the selected picture's resize band), the wheel restyles the selection as
// before; over empty board, or with nothing selected, it scrolls, across with Shift.
// `selected`: whether any item is selected.
wheel_use choose_wheel_use(const board_document& board, bool selected, std::int64_t x, std::int64_t y, bool on_handle,
                           bool ctrl, bool shift, bool sideways);

// Whether a visible item lies under the board point.
bool item_under(const board_document& board, std::int64_t x, std::int64_t y);

} // namespace quorvel

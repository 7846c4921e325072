#pragma once
#include <cstdint>
#include <string>

namespace quorvel {

class board_document;
class item_selection;

// What the status bar says about the board and the view.
// "4096 x 4096"
std::wstring board_size_text(std::int32_t width, std::int32_t height);
// "1024, 768": the board point under the pointer; empty when it is not over the canvas.
std::wstring pointer_text(bool over, std::int64_t x, std::int64_t y);
// "Image 40, 60  800 x 600" or "Text 10, 20  120 x 30": the selected item's place and
// size on the board; "3 items selected" for several; empty when nothing is selected.
std::wstring selection_text(const board_document& board, const item_selection& selection);

} // namespace quorvel

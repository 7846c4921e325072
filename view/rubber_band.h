#pragma once
#include <cstdint>

#include "board/item_selection.h"
#include "view/view_rect.h"

namespace quorvel {

class board_edits;

// A rubber band dragged from a press on empty board: every item it touches is selected as
// it goes, added to the selection it started with when Shift (or Ctrl) was held. The
// canvas owns it and draws it over the board.
class rubber_band {
public:
    // `kept`: the items that stay selected whatever the band touches.
    rubber_band(std::int32_t x, std::int32_t y, item_selection kept);

    // The band's far corner at the board point; the selection follows.
    void to(board_edits& edits, std::int32_t x, std::int32_t y);
    // The band's board rectangle, right and bottom included.
    view_rect area() const;

private:
    std::int32_t x0_, y0_, x1_, y1_;
    item_selection kept_;
};

} // namespace quorvel

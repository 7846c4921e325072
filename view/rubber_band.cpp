/*
 * Selects items by a dragged rectangle, worked out afresh on each move from its two corners.
 */
#include "view/rubber_band.h"

#include <algorithm>
#include <utility>

#include "board/board_document.h"
#include "board/board_edits.h"

namespace quorvel {

rubber_band::rubber_band(std::int32_t x, std::int32_t y, item_selection kept)
    : x0_(x), y0_(y), x1_(x), y1_(y), kept_(std::move(kept))
{
}

view_rect rubber_band::area() const
{
    return {std::min(x0_, x1_), std::min(y0_, y1_), std::max(x0_, x1_), std::max(y0_, y1_)};
}

void rubber_band::to(board_edits& edits, std::int32_t x, std::int32_t y)
{
    x1_ = x;
    y1_ = y;
    const view_rect r = area();
    // Starts from the kept selection, not the current one, so items drop out again once the band
    // no longer touches them.
    item_selection chosen = kept_;
    for (const item_id id : edits.board().items_touching(r.left, r.top, r.right, r.bottom))
        chosen.add(id);
    if (chosen != edits.selection())
        edits.select(chosen);
}

} // namespace quorvel

/*
 * Picks the action for a wheel turn from its direction, the modifier keys and, only with a
 * selection, a hit test of the board's captions and then its pictures.
 */
#include "view/wheel_use.h"

#include <limits>

#include "board/board_document.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"

namespace quorvel {

bool item_under(const board_document& board, std::int64_t x, std::int64_t y)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // The hit tests take 32-bit coordinates, so a point beyond them is a miss; cast unchecked, x =
    // 4294967301 would wrap to 5 and could hit an item.
    if (x < low || x > high || y < low || y > high)
        return false;
    const auto bx = std::int32_t(x), by = std::int32_t(y);
    for (const auto& caption : board.text_blocks->blocks())
        if (caption->visible && caption->hit_test(bx, by))
            return true;
    for (const auto& picture : board.image_blocks->blocks())
        if (picture->is_visible() && picture->contains(bx, by))
            return true;
    return false;
}

wheel_use choose_wheel_use(const board_document& board, bool selected, std::int64_t x, std::int64_t y, bool on_handle,
                           bool ctrl, bool shift, bool sideways)
{
    if (sideways)
        return wheel_use::scroll_across;
    if (ctrl)
        return wheel_use::zoom;
    // Any visible item under the pointer counts, not just the selected one.
    if (selected && (on_handle || item_under(board, x, y)))
        return wheel_use::restyle;
    return shift ? wheel_use::scroll_across : wheel_use::scroll_down;
}

} // namespace quorvel

#pragma once

#include "elements/block_handle.h"

namespace quorvel {

// The handle for a point near these edges: corners first, then of the plain
// edges the later test wins (bottom over top over right over left).
inline block_handle handle_at_edges(bool on_left, bool on_right, bool on_top, bool on_bottom)
{
    if (on_left && on_top)
        return block_handle::top_left;
    if (on_left && on_bottom)
        return block_handle::bottom_left;
    if (on_right && on_top)
        return block_handle::top_right;
    if (on_right && on_bottom)
        return block_handle::bottom_right;
    if (on_bottom)
        return block_handle::bottom;
    if (on_top)
        return block_handle::top;
    if (on_right)
        return block_handle::right;
    if (on_left)
        return block_handle::left;
    return block_handle::none;
}

} // namespace quorvel

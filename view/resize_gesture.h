#pragma once
#include <cstdint>

#include "elements/block_handle.h"
#include "elements/image_block.h"
#include "elements/item_id.h"

namespace quorvel {

class board_edits;

// A resize of one picture by one of its handles: previewed on the board (the picture
// drawn stretched), and the release makes it one step ("Resize Picture"), the picture's
// cache made at its new size. The canvas owns it; the board holds nothing of it.
class resize_gesture {
public:
    resize_gesture(const board_edits& edits, item_id picture, block_handle handle);

    block_handle handle() const { return handle_; }
    // The handle's edge or corner at the board point; a place the picture refuses (too
    // narrow, out of range) leaves it where it was last.
    void to(board_edits& edits, std::int32_t x, std::int32_t y, bool keep_aspect);
    void end(board_edits& edits);

private:
    void start_from(const board_edits& edits);

    item_id picture_;
    block_handle handle_;
    image_settings start_;
    std::uint64_t state_ = 0;
};

} // namespace quorvel

#pragma once
#include <cstdint>
#include <vector>

#include "elements/image_block.h"
#include "elements/item_id.h"
#include "elements/text_block.h"

namespace quorvel {

class board_edits;

// A drag of the selected items: they follow the pointer from where they were grabbed,
// previewed on the board, and the release makes the move one step ("Move Picture",
// "Move 3 Items"). The canvas owns it; the board holds nothing of it.
class move_gesture {
public:
    // Grabs every selected item at the board point.
    move_gesture(const board_edits& edits, std::int32_t x, std::int32_t y);

    // The items lie as far from where they were as the point lies from the grab. A move
    // that would take any of them out of the int range is refused as a whole.
    void to(board_edits& edits, std::int32_t x, std::int32_t y);
    // The move so far becomes one step.
    void end(board_edits& edits);

private:
    // The items' settings now are the start again, from the point last reached: another
    // edit made the move so far a step of its own.
    void start_from(const board_edits& edits, std::int64_t x, std::int64_t y);

    struct picture_start {
        item_id id;
        image_settings settings;
    };
    struct caption_start {
        item_id id;
        text_settings settings;
    };
    std::vector<picture_start> pictures_;
    std::vector<caption_start> captions_;
    std::int64_t grab_x_ = 0, grab_y_ = 0;
    std::int64_t last_x_ = 0, last_y_ = 0;
    // The history's state the start was taken at.
    std::uint64_t state_ = 0;
};

} // namespace quorvel

/*
 * Turns pointer positions into previews of the selected items' moved settings. Each position is
 * applied to the settings stored at the grab, not to the previous preview, so steps don't add up.
 * The history state stored with them tells whether that start still holds.
 */
#include "view/move_gesture.h"

#include <limits>
#include <memory>
#include <utility>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/standard_edits.h"

namespace quorvel {

namespace {

bool fits_int32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

move_gesture::move_gesture(const board_edits& edits, std::int32_t x, std::int32_t y)
{
    start_from(edits, x, y);
}

// Also runs in the middle of a drag, so the lists are emptied first.
void move_gesture::start_from(const board_edits& edits, std::int64_t x, std::int64_t y)
{
    pictures_.clear();
    captions_.clear();
    const board_document& board = edits.board();
    // In stacking order, so that the step names them as the board lists them.
    for (const item_id id : board.all_items()) {
        if (!edits.selection().contains(id))
            continue;
        if (const image_block* picture = board.picture(id))
            pictures_.push_back({id, picture->settings()});
        else if (const text_block* caption = board.caption(id))
            captions_.push_back({id, caption->settings()});
    }
    grab_x_ = last_x_ = x;
    grab_y_ = last_y_ = y;
    state_ = edits.history().state();
}

void move_gesture::to(board_edits& edits, std::int32_t x, std::int32_t y)
{
    // Grabs again at the last point, not the new one, so the distance between them still counts.
    // With a grab at 10, a last point of 30 and a new one of 35, the items move on by 5.
    if (edits.history().state() != state_)
        start_from(edits, last_x_, last_y_);
    last_x_ = x;
    last_y_ = y;
    // The stored points are 64-bit, so the difference of two far apart int32 values can't
    // overflow.
    const std::int64_t dx = x - grab_x_, dy = y - grab_y_;

    std::vector<picture_settings_edit::change> pictures;
    for (const picture_start& start : pictures_) {
        image_settings moved = start.settings;
        const std::int64_t l = moved.left + dx, r = moved.right + dx, t = moved.top + dy, b = moved.bottom + dy;
        // Returns before an edit is handed to the board, so no item moves without the others.
        if (!fits_int32(l) || !fits_int32(r) || !fits_int32(t) || !fits_int32(b))
            return;
        moved.left = std::int32_t(l);
        moved.right = std::int32_t(r);
        moved.top = std::int32_t(t);
        moved.bottom = std::int32_t(b);
        pictures.push_back({start.id, start.settings, moved});
    }
    std::vector<caption_settings_edit::change> captions;
    for (const caption_start& start : captions_) {
        text_settings moved = start.settings;
        const std::int64_t cx = moved.x + dx, cy = moved.y + dy;
        if (!fits_int32(cx) || !fits_int32(cy))
            return;
        moved.x = std::int32_t(cx);
        moved.y = std::int32_t(cy);
        captions.push_back({start.id, start.settings, moved});
    }

    // Needs the sizes of both lists, so it comes before they are moved from.
    const std::wstring name = step_name(L"Move", pictures.size(), captions.size());
    std::vector<std::unique_ptr<board_edit>> parts;
    if (!pictures.empty())
        parts.push_back(std::make_unique<picture_settings_edit>(std::move(pictures), name));
    if (!captions.empty())
        parts.push_back(std::make_unique<caption_settings_edit>(std::move(captions), name));
    if (parts.empty())
        return;
    // A group is built only when pictures and captions move together.
    edits.preview(parts.size() == 1 ? std::move(parts.front())
                                    : std::make_unique<edit_group>(std::move(parts), name));
}

void move_gesture::end(board_edits& edits)
{
    edits.commit_preview();
}

} // namespace quorvel

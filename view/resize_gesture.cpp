/*
 * Resizes one picture by working out each pointer position from the settings stored at the start
 * and previewing the result until the end commits it.
 */
#include "view/resize_gesture.h"

#include <memory>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/standard_edits.h"

namespace quorvel {

resize_gesture::resize_gesture(const board_edits& edits, item_id picture, block_handle handle)
    : picture_(picture), handle_(handle)
{
    start_from(edits);
}

void resize_gesture::start_from(const board_edits& edits)
{
    // If the picture is gone, the old start stays, but the next move returns before using it.
    if (const image_block* picture = edits.board().picture(picture_))
        start_ = picture->settings();
    state_ = edits.history().state();
}

void resize_gesture::to(board_edits& edits, std::int32_t x, std::int32_t y, bool keep_aspect)
{
    // Another edit made the resize so far a step: the rest starts from there.
    if (edits.history().state() != state_)
        start_from(edits);
    const image_block* picture = edits.board().picture(picture_);
    if (!picture)
        return;
    const auto after = picture->with_handle_at(start_, x, y, keep_aspect, handle_);
    // Compared with the current settings, not the start, so dragging back to the original size is
    // still previewed.
    if (!after || *after == picture->settings())
        return;
    edits.preview(std::make_unique<picture_settings_edit>(picture_, start_, *after, L"Resize Picture"));
}

void resize_gesture::end(board_edits& edits)
{
    edits.commit_preview();
}

} // namespace quorvel

/*
 * Formats board and selection facts as short strings, computed afresh from the arguments on each
 * call. Several selected items give only a count; a single one is looked up first as a picture,
 * then as a caption, and an empty string results when neither is found.
 */
#include "view/status_texts.h"

#include "board/board_document.h"
#include "board/item_selection.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"

namespace quorvel {

namespace {

std::wstring place_and_size(const wchar_t* kind, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    return std::wstring(kind) + L" " + std::to_wstring(x) + L", " + std::to_wstring(y) + L"  " + std::to_wstring(w)
         + L" x " + std::to_wstring(h);
}

} // namespace

std::wstring board_size_text(std::int32_t width, std::int32_t height)
{
    return std::to_wstring(width) + L" x " + std::to_wstring(height);
}

std::wstring pointer_text(bool over, std::int64_t x, std::int64_t y)
{
    return over ? std::to_wstring(x) + L", " + std::to_wstring(y) : std::wstring();
}

std::wstring selection_text(const board_document& board, const item_selection& selection)
{
    if (selection.size() > 1)
        return std::to_wstring(selection.size()) + L" items selected";
    if (const image_block* picture = board.picture(selection.first()))
        return place_and_size(L"Image", picture->left(), picture->top(), picture->width(), picture->height());
    const text_block* found = board.caption(selection.first());
    if (!found)
        return {};
    const text_block& caption = *found;
    const text_extent box = caption.measure();
    // The size comes from the measured box while the place is the caption's own x and y, so the
    // box's left need not be 0: -2 to 118 reads as 120. Widening before subtracting keeps the
    // difference from overflowing.
    return place_and_size(L"Text", caption.x, caption.y, std::int64_t(box.right) - box.left,
                          std::int64_t(box.bottom) - box.top);
}

} // namespace quorvel

#include "board/board_edits.h"

#include <limits>
#include <utility>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "board/item_lists.h"
#include "board/standard_edits.h"
#include "board/wheel_steps.h"
#include "elements/blend_mask.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"

namespace quorvel {

namespace {

const wchar_t* const new_caption_font = L"Venus";
const wchar_t* const new_caption_text = L"Sample";

// Merge keys: wheel turns on the same setting of the same item are one step.
enum wheel_setting : int { blend_scale_turn = 1, distance_scale_turn, caption_transparency_turn, caption_size_turn };

bool fits_int32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

using picture_presence = item_presence_edit<image_block>;
using caption_presence = item_presence_edit<text_block>;

} // namespace

board_edits::board_edits(board_document& board, board_notices& notices) : board_(board), notices_(notices)
{
}

void board_edits::notify(board_change what)
{
    const bool now = modified();
    if (now != shown_modified_) {
        shown_modified_ = now;
        what.title = true;
    }
    if (what.any())
        notices_.board_changed(what);
}

void board_edits::perform(std::unique_ptr<board_edit> edit, item_selection then_selected)
{
    commit(std::move(edit), &then_selected);
}

void board_edits::perform(std::unique_ptr<board_edit> edit)
{
    commit(std::move(edit), nullptr);
}

void board_edits::commit(std::unique_ptr<board_edit> edit, const item_selection* then_selected)
{
    if (!edit)
        return;
    // A drag under way keeps going, its part so far a step of its own; an edit that adds
    // or removes items ends it, as the item being dragged may be gone.
    if (edit->touches().item_list)
        end_gesture();
    else
        settle_gesture();

    const item_selection before = board_.selection();
    board_change what = edit->touches();
    edit->redo(board_);
    if (then_selected)
        board_.select(*then_selected);
    const item_selection after = board_.selection();
    what.selection = what.selection || before != after;
    what.history = true;
    history_.record(std::move(edit), before, after);
    // The rest of a drag under way starts from here.
    rebase_gesture();
    notify(what);
}

bool board_edits::can_undo() const
{
    return !in_gesture() && history_.can_undo();
}

bool board_edits::can_redo() const
{
    return !in_gesture() && history_.can_redo();
}

std::wstring board_edits::undo_name() const
{
    const edit_history::step* step = history_.next_undo();
    return step ? step->edit->name() : std::wstring();
}

std::wstring board_edits::redo_name() const
{
    const edit_history::step* step = history_.next_redo();
    return step ? step->edit->name() : std::wstring();
}

void board_edits::undo()
{
    if (can_undo())
        notify(history_.undo(board_));
}

void board_edits::redo()
{
    if (can_redo())
        notify(history_.redo(board_));
}

void board_edits::mark_saved()
{
    history_.mark_saved();
    board_change what;
    what.history = true;
    notify(what);
}

void board_edits::replace_board(board_document& fresh, bool saved)
{
    gesture_ = gesture_kind::none;
    gesture_item_.reset();
    gesture_before_ = std::monostate();
    gesture_changed_ = false;
    board_.swap(fresh);
    history_.clear();
    if (saved)
        history_.mark_saved();
    else
        history_.forget_saved();
    board_change what;
    what.board = what.item_list = what.items = what.selection = what.history = true;
    what.replaced = true;
    notify(what);
}

void board_edits::select(item_selection item)
{
    end_gesture();
    const item_selection before = board_.selection();
    board_.select(item);
    board_change what;
    what.selection = before != board_.selection();
    notify(what);
}

bool board_edits::insert_picture(const std::wstring& path, std::int32_t x, std::int32_t y,
                                 const read_ahead_pictures* ahead)
{
    auto block = std::make_unique<image_block>();
    if (!block->load_file(path, x, y, ahead)) {
        report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
        return false;
    }
    const std::size_t index = board_.image_blocks->size();
    perform(std::make_unique<picture_presence>(picture_presence::direction::insert, index, std::move(block),
                                               L"Insert Picture"),
            item_ref{item_kind::picture, index});
    return true;
}

std::size_t board_edits::drop_pictures(const std::vector<std::wstring>& paths, std::int32_t x, std::int32_t y,
                                       const read_ahead_pictures* ahead)
{
    std::vector<std::unique_ptr<board_edit>> parts;
    std::size_t index = board_.image_blocks->size();
    for (const std::wstring& path : paths) {
        auto block = std::make_unique<image_block>();
        if (!block->load_file(path, x, y, ahead)) {
            report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
            continue;
        }
        parts.push_back(std::make_unique<picture_presence>(picture_presence::direction::insert, index++,
                                                           std::move(block), L"Drop Picture"));
    }
    const std::size_t added = parts.size();
    if (added == 0)
        return 0;
    std::unique_ptr<board_edit> edit =
        added == 1 ? std::move(parts.front()) : std::make_unique<edit_group>(std::move(parts), L"Drop Pictures");
    perform(std::move(edit), item_ref{item_kind::picture, index - 1});
    return added;
}

void board_edits::insert_caption(const gfont* font, const std::wstring& font_name, const std::wstring& text,
                                 std::int32_t x, std::int32_t y)
{
    auto block = std::make_unique<text_block>();
    block->setup(font, font_name, text_block_list::added_font_size, x, y, text);
    const std::size_t index = board_.text_blocks->size();
    perform(std::make_unique<caption_presence>(caption_presence::direction::insert, index, std::move(block),
                                               L"Insert Caption"),
            item_ref{item_kind::caption, index});
}

void board_edits::insert_caption(const board_fonts& fonts, std::int32_t x, std::int32_t y)
{
    insert_caption(fonts.font_by_name(new_caption_font), new_caption_font, new_caption_text, x, y);
}

void board_edits::delete_selection()
{
    std::vector<std::unique_ptr<board_edit>> parts;
    if (const std::int32_t index = board_.image_blocks->selected_index(); index >= 0)
        parts.push_back(std::make_unique<picture_presence>(picture_presence::direction::remove,
                                                           static_cast<std::size_t>(index), nullptr,
                                                           L"Delete Picture"));
    if (const std::int32_t index = board_.text_blocks->selected_index(); index >= 0)
        parts.push_back(std::make_unique<caption_presence>(caption_presence::direction::remove,
                                                           static_cast<std::size_t>(index), nullptr,
                                                           L"Delete Caption"));
    if (parts.empty())
        return;
    std::unique_ptr<board_edit> edit =
        parts.size() == 1 ? std::move(parts.front()) : std::make_unique<edit_group>(std::move(parts), L"Delete Items");
    perform(std::move(edit), std::nullopt);
}

void board_edits::bring_selection_to_front()
{
    std::vector<std::unique_ptr<board_edit>> parts;
    for (const item_kind kind : {item_kind::caption, item_kind::picture}) {
        with_list(board_, kind, [&](auto& list) {
            const std::int32_t index = list.selected_index();
            if (index >= 0 && static_cast<std::size_t>(index) + 1 < list.size())
                parts.push_back(std::make_unique<restack_edit>(kind, static_cast<std::size_t>(index),
                                                               list.size() - 1,
                                                               L"Bring " + std::wstring(noun_of(kind)) + L" to Front"));
        });
    }
    if (parts.empty())
        return;
    std::unique_ptr<board_edit> edit =
        parts.size() == 1 ? std::move(parts.front()) : std::make_unique<edit_group>(std::move(parts), L"Bring to Front");
    perform(std::move(edit));
}

void board_edits::use_original_size()
{
    const std::int32_t index = board_.image_blocks->selected_index();
    if (index < 0)
        return;
    const auto wanted = board_.image_blocks->blocks()[static_cast<std::size_t>(index)]->at_original_size();
    if (!wanted)
        return;
    change_picture(static_cast<std::size_t>(index), *wanted, L"Use Original Size");
}

void board_edits::change_picture(std::size_t index, const image_settings& wanted, const std::wstring& name)
{
    if (index >= board_.image_blocks->size())
        return;
    const image_settings before = board_.image_blocks->blocks()[index]->settings();
    if (before == wanted)
        return;
    perform(std::make_unique<picture_settings_edit>(index, before, wanted, name));
}

void board_edits::change_caption(std::size_t index, const text_settings& wanted, const std::wstring& name)
{
    if (index >= board_.text_blocks->size())
        return;
    const text_settings before = board_.text_blocks->blocks()[index]->settings();
    if (before == wanted)
        return;
    perform(std::make_unique<caption_settings_edit>(index, before, wanted, name));
}

bool board_edits::change_picture_file(std::size_t index, const std::wstring& path)
{
    if (index >= board_.image_blocks->size())
        return false;
    const image_block& old = *board_.image_blocks->blocks()[index];
    const std::int64_t cx = static_cast<std::int64_t>(old.left()) + old.width() / 2;
    const std::int64_t cy = static_cast<std::int64_t>(old.top()) + old.height() / 2;
    if (!fits_int32(cx) || !fits_int32(cy))
        return false;
    auto fresh = std::make_unique<image_block>();
    // The picture that was missing takes the place saved for it.
    if (old.placeholder())
        fresh->apply(old.settings());
    const bool loaded = old.placeholder()
        ? fresh->load_picture(path)
        : fresh->load_file(path, static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy));
    if (!loaded) {
        // The block stays as it was, so it draws as its saved file does.
        report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
        return false;
    }
    fresh->set_mask_type(old.mask_type());
    fresh->set_mask_scale(old.mask_scale());
    fresh->set_distance_scale(old.distance_scale());
    fresh->set_visible(old.is_visible());
    perform(std::make_unique<item_swap_edit<image_block>>(index, std::move(fresh), L"Picture File"));
    return true;
}

void board_edits::change_board(std::int32_t width, std::int32_t height, std::uint32_t background)
{
    const board_settings before = settings_of(board_);
    const board_settings after{width, height, background};
    if (before == after)
        return;
    perform(std::make_unique<board_settings_edit>(before, after, L"Project Settings"));
}

void board_edits::turn_wheel(int rotation, bool shift)
{
    if (const std::int32_t index = board_.image_blocks->selected_index(); index >= 0) {
        const auto at = static_cast<std::size_t>(index);
        const image_settings before = board_.image_blocks->blocks()[at]->settings();
        image_settings after = before;
        if (shift)
            after.mask_scale = wheel_step(before.mask_scale, rotation, blend_scale_count - 1);
        else
            after.distance_scale = wheel_step(before.distance_scale, rotation, distance_scale_count - 1);
        if (after == before)
            return;
        perform(std::make_unique<picture_settings_edit>(
            at, before, after, shift ? L"Picture Blending Scale" : L"Picture Distance Scale",
            shift ? blend_scale_turn : distance_scale_turn));
    } else if (const std::int32_t caption = board_.text_blocks->selected_index(); caption >= 0) {
        const auto at = static_cast<std::size_t>(caption);
        const text_settings before = board_.text_blocks->blocks()[at]->settings();
        text_settings after = before;
        if (shift)
            after.transparency = wheel_transparency(before.transparency, rotation);
        else
            after.font_size = wheel_text_size(before.font_size, rotation);
        if (after == before)
            return;
        perform(std::make_unique<caption_settings_edit>(
            at, before, after, shift ? L"Caption Transparency" : L"Caption Size",
            shift ? caption_transparency_turn : caption_size_turn));
    }
}

board_edits::press_result board_edits::press(std::int32_t x, std::int32_t y, const handle_finder& handle_at)
{
    // Every press starts its own drag; a resize goes on until released.
    if (gesture_ == gesture_kind::drag)
        end_gesture();
    const item_selection before = board_.selection();
    image_block_list& pictures = *board_.image_blocks;
    text_block_list& captions = *board_.text_blocks;
    press_result result;

    // Captions lie above the pictures, so they are tried first.
    captions.deselect_all();
    if (captions.select_at(x, y)) {
        if (gesture_ == gesture_kind::resize)
            end_gesture();
        pictures.deselect_all();
        result.dragging = true;
    } else if (gesture_ == gesture_kind::resize) {
        result.resizing = true;
    } else {
        // The handles of the selected picture win over a picture lying above them.
        if (!pictures.selected())
            pictures.select_at(x, y);
        const image_block* picture = pictures.selected();
        const block_handle handle = !picture ? block_handle::none
                                    : handle_at ? handle_at(*picture)
                                                : picture->hit_handle(x, y);
        if (handle != block_handle::none) {
            pictures.set_resize_handle(handle);
            result.resizing = true;
        } else {
            pictures.select_at(x, y);
        }
        result.dragging = !result.resizing;
    }

    if (result.dragging)
        begin_gesture(gesture_kind::drag);
    else if (gesture_ != gesture_kind::resize)
        begin_gesture(gesture_kind::resize);
    board_change what;
    what.selection = before != board_.selection();
    // Undo and Redo wait for the release.
    what.history = true;
    notify(what);
    return result;
}

void board_edits::begin_gesture(gesture_kind kind)
{
    gesture_ = kind;
    gesture_changed_ = false;
    gesture_item_.reset();
    gesture_before_ = std::monostate();
    // The picture is dragged when one is selected, else the caption.
    if (const std::int32_t index = board_.image_blocks->selected_index(); index >= 0) {
        gesture_item_ = item_ref{item_kind::picture, static_cast<std::size_t>(index)};
        gesture_before_ = board_.image_blocks->blocks()[static_cast<std::size_t>(index)]->settings();
    } else if (const std::int32_t caption = board_.text_blocks->selected_index();
               caption >= 0 && kind == gesture_kind::drag) {
        gesture_item_ = item_ref{item_kind::caption, static_cast<std::size_t>(caption)};
        gesture_before_ = board_.text_blocks->blocks()[static_cast<std::size_t>(caption)]->settings();
    }
}

void board_edits::rebase_gesture()
{
    if (gesture_ == gesture_kind::none || !gesture_item_ || !board_.holds(*gesture_item_))
        return;
    if (gesture_item_->kind == item_kind::picture)
        gesture_before_ = board_.image_blocks->blocks()[gesture_item_->index]->settings();
    else
        gesture_before_ = board_.text_blocks->blocks()[gesture_item_->index]->settings();
    gesture_changed_ = false;
}

bool board_edits::gesture_moved_item() const
{
    if (!gesture_item_ || !board_.holds(*gesture_item_))
        return false;
    if (gesture_item_->kind == item_kind::picture)
        return std::get<image_settings>(gesture_before_)
            != board_.image_blocks->blocks()[gesture_item_->index]->settings();
    return std::get<text_settings>(gesture_before_) != board_.text_blocks->blocks()[gesture_item_->index]->settings();
}

void board_edits::drag_to(std::int32_t x, std::int32_t y)
{
    if (gesture_ != gesture_kind::drag)
        return;
    bool moved = false;
    if (board_.image_blocks->selected())
        moved = board_.image_blocks->move_to(x, y);
    else if (board_.text_blocks->selected())
        moved = board_.text_blocks->move_to(x, y);
    if (!moved)
        return;
    gesture_changed_ = gesture_moved_item();
    board_change what;
    what.items = true;
    notify(what);
}

void board_edits::resize_to(std::int32_t x, std::int32_t y, bool keep_aspect)
{
    if (gesture_ != gesture_kind::resize)
        return;
    image_block* picture = board_.image_blocks->selected();
    if (!picture)
        return;
    const image_settings was = picture->settings();
    picture->drag_handle(x, y, keep_aspect, board_.image_blocks->resize_handle());
    if (picture->settings() == was)
        return;
    gesture_changed_ = gesture_moved_item();
    board_change what;
    what.items = true;
    notify(what);
}

board_change board_edits::record_gesture()
{
    board_change what;
    if (!gesture_moved_item())
        return what;
    const item_ref item = *gesture_item_;
    const item_selection selection = board_.selection();
    if (item.kind == item_kind::picture) {
        const image_settings after = board_.image_blocks->blocks()[item.index]->settings();
        history_.record(std::make_unique<picture_settings_edit>(
                            item.index, std::get<image_settings>(gesture_before_), after,
                            gesture_ == gesture_kind::resize ? L"Resize Picture" : L"Move Picture"),
                        selection, selection);
        gesture_before_ = after;
    } else {
        const text_settings after = board_.text_blocks->blocks()[item.index]->settings();
        history_.record(std::make_unique<caption_settings_edit>(item.index, std::get<text_settings>(gesture_before_),
                                                                after, L"Move Caption"),
                        selection, selection);
        gesture_before_ = after;
    }
    gesture_changed_ = false;
    what.items = true;
    what.history = true;
    return what;
}

void board_edits::settle_gesture()
{
    if (gesture_ != gesture_kind::none)
        notify(record_gesture());
}

void board_edits::end_gesture()
{
    if (gesture_ == gesture_kind::none)
        return;
    board_change what;
    what.history = true;  // Undo and Redo are back
    if (gesture_ == gesture_kind::resize) {
        // The cache is made at the new size, so the block shows its mask again.
        board_.image_blocks->set_resize_handle(block_handle::none);
        what.items = true;
    }
    what |= record_gesture();
    gesture_ = gesture_kind::none;
    gesture_item_.reset();
    gesture_before_ = std::monostate();
    gesture_changed_ = false;
    notify(what);
}

} // namespace quorvel

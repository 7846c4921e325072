/*
 * Turns requests from the windows into edit objects, applies them to the board and keeps the
 * selection and the undo history in step. The item functions read the board and build an edit;
 * perform hands it to commit, which ends any gesture, runs redo, trims the selection, records the
 * step and sends a notice. Gestures go through preview, where each new edit replaces the one
 * before, until commit_preview records the last. The modified state comes from history_ and
 * preview_, so notify has to run after both have their final values.
 */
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

// Takes 64 bits so that a sum of two 32-bit values can be checked before it is narrowed; both ends
// of the 32-bit range pass.
bool fits_int32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

using picture_presence = item_presence_edit<image_block>;
using caption_presence = item_presence_edit<text_block>;

} // namespace

std::wstring step_name(const std::wstring& verb, std::size_t pictures, std::size_t captions,
                       const std::wstring& rest)
{
    // With a total of one, the picture count alone tells which noun fits. Any other total is
    // written as a number: 2 pictures and 1 caption with the verb "Move" give "Move 3 Items".
    if (pictures + captions == 1)
        return verb + L" " + noun_of(pictures == 1 ? item_kind::picture : item_kind::caption) + rest;
    return verb + L" " + std::to_wstring(pictures + captions) + L" Items" + rest;
}

board_edits::board_edits(board_document& board, board_notices& notices) : board_(board), notices_(notices)
{
}

// Compares the modified state with the one last told to the windows, so the title flag goes out
// only when it flips. Call this after the history and preview_ are updated, or the comparison sees
// the old state. With no flag set and no flip, no notice is sent.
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

item_selection board_edits::present(item_selection items) const
{
    items.keep_if([this](item_id id) { return board_.holds(id); });
    return items;
}

// The indexes come out in ascending order, which delete_selection relies on, and hold only until
// the list next changes.
std::vector<item_place> board_edits::selected_places(item_kind kind) const
{
    std::vector<item_place> places;
    with_list(board_, kind, [&](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (selection_.contains(list.id_at(i)))
                places.push_back({kind, i});
    });
    return places;
}

void board_edits::perform(std::unique_ptr<board_edit> edit, item_selection then_selected)
{
    commit(std::move(edit), &then_selected);
}

void board_edits::perform(std::unique_ptr<board_edit> edit)
{
    commit(std::move(edit), nullptr);
}

// The shared end of both perform functions; a null then_selected means the present selection is
// kept. A null edit returns before the gesture is touched, so a request that changes nothing
// leaves a running preview alone.
void board_edits::commit(std::unique_ptr<board_edit> edit, const item_selection* then_selected)
{
    if (!edit)
        return;
    // A gesture under way keeps going; its part so far is a step of its own.
    commit_preview();

    // Copied before redo, because the step records the selection on both sides of the edit.
    const item_selection before = selection_;
    // Asked for now, since the edit is moved into the history further down.
    board_change what = edit->touches();
    edit->redo(board_);
    // Filtered only after redo: an inserted item is on the board by then and can be selected,
    // while a deleted one drops out.
    selection_ = present(then_selected ? *then_selected : selection_);
    what.selection = what.selection || before != selection_;
    what.history = true;
    history_.record(std::move(edit), before, selection_);
    notify(what);
}

void board_edits::preview(std::unique_ptr<board_edit> edit)
{
    // Each preview edit starts from where the gesture began, so the previous one is taken back
    // first. In a drag from 10 to 15 and on to 18, the board returns to 10 before the edit from 10
    // to 18 is shown; without the undo the moves would pile up. A null edit just takes the gesture
    // back.
    if (preview_)
        preview_->undo(board_);
    // Gathers what the old and the new preview touch, as the undo may have changed something the
    // new edit leaves alone.
    board_change what;
    if (preview_)
        what |= preview_->touches();
    preview_ = std::move(edit);
    if (preview_) {
        preview_->preview(board_);
        what |= preview_->touches();
    }
    // Undo and Redo wait for the gesture's end.
    what.history = true;
    notify(what);
}

void board_edits::commit_preview()
{
    if (!preview_)
        return;
    // Moving the edit out empties preview_, so previewing() is false and modified() depends on the
    // history alone by the time notify runs.
    std::unique_ptr<board_edit> edit = std::move(preview_);
    board_change what;
    what.history = true;  // Undo and Redo are back
    // An edit that came to nothing is dropped unrecorded. Otherwise redo runs on the state preview
    // left, with no undo between, so an edit's redo must also work from there. The gesture did not
    // alter the selection, hence the same one before and after.
    if (!edit->is_empty()) {
        // A picture drawn stretched while it was resized is made whole at its new size.
        edit->redo(board_);
        what |= edit->touches();
        history_.record(std::move(edit), selection_, selection_);
    }
    notify(what);
}

bool board_edits::can_undo() const
{
    return !previewing() && history_.can_undo();
}

bool board_edits::can_redo() const
{
    return !previewing() && history_.can_redo();
}

// Gives the latest step's name even while a gesture is previewed and can_undo() is false.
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

// A call during a gesture is dropped, not kept for later. The history works on selection_ as well
// as the board, and what it returns is passed on as the notice.
void board_edits::undo()
{
    if (can_undo())
        notify(history_.undo(board_, selection_));
}

void board_edits::redo()
{
    if (can_redo())
        notify(history_.redo(board_, selection_));
}

// While a gesture is previewed modified() stays true, so the title does not flip here.
void board_edits::mark_saved()
{
    history_.mark_saved();
    board_change what;
    what.history = true;
    notify(what);
}

// Swaps the contents of the document and not the object, so references to board() stay good. The
// preview is discarded without an undo, so the old board leaves in `fresh` with that preview still
// applied. Selection and history are emptied because they belong to the old items.
void board_edits::replace_board(board_document& fresh, bool saved)
{
    // A gesture's preview belongs to the board that goes.
    preview_.reset();
    board_.swap(fresh);
    selection_.clear();
    history_.clear();
    // Comes after the clear, so that the saved mark is set on the emptied history.
    if (saved)
        history_.mark_saved();
    else
        history_.forget_saved();
    board_change what;
    what.board = what.item_list = what.items = what.selection = what.history = true;
    what.replaced = true;
    notify(what);
}

void board_edits::select(item_selection items)
{
    // Must come before selection_ changes, because the gesture's step records the selection it was
    // made with.
    commit_preview();
    const item_selection before = selection_;
    selection_ = present(std::move(items));
    board_change what;
    what.selection = before != selection_;
    notify(what);
}

void board_edits::select_all()
{
    select(item_selection(board_.all_items()));
}

// The file is read before any edit exists, so a failed load leaves the board, history and
// selection untouched. The list's size as the index puts the picture on top.
bool board_edits::insert_picture(const std::wstring& path, std::int32_t x, std::int32_t y,
                                 const read_ahead_pictures* ahead)
{
    auto block = std::make_unique<image_block>();
    if (!block->load_file(path, x, y, ahead)) {
        report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
        return false;
    }
    const item_id id = fresh_item_id();
    perform(std::make_unique<picture_presence>(picture_presence::direction::insert, id,
                                               board_.image_blocks->size(), std::move(block), L"Insert Picture"),
            item_selection{id});
    return true;
}

std::size_t board_edits::drop_pictures(const std::vector<std::wstring>& paths, std::int32_t x, std::int32_t y,
                                       const read_ahead_pictures* ahead)
{
    std::vector<std::unique_ptr<board_edit>> parts;
    // Counts up only for files that load, so the indexes have no gaps. With 4 pictures on the
    // board and the second of three files unreadable, the others get 4 and 5 and the result is 2.
    // Each index allows for the parts before it, so the parts have to be applied in this order.
    std::size_t index = board_.image_blocks->size();
    item_id last;
    for (const std::wstring& path : paths) {
        auto block = std::make_unique<image_block>();
        if (!block->load_file(path, x, y, ahead)) {
            report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
            continue;
        }
        last = fresh_item_id();
        parts.push_back(std::make_unique<picture_presence>(picture_presence::direction::insert, last, index++,
                                                           std::move(block), L"Drop Picture"));
    }
    const std::size_t added = parts.size();
    if (added == 0)
        return 0;
    // A single picture goes in as its own edit, named "Drop Picture"; only several are wrapped in
    // a group. The picture loaded last becomes the selection.
    std::unique_ptr<board_edit> edit =
        added == 1 ? std::move(parts.front()) : std::make_unique<edit_group>(std::move(parts), L"Drop Pictures");
    perform(std::move(edit), item_selection{last});
    return added;
}

void board_edits::insert_caption(const gfont* font, const std::wstring& font_name, const std::wstring& text,
                                 std::int32_t x, std::int32_t y)
{
    auto block = std::make_unique<text_block>();
    block->setup(font, font_name, text_block_list::added_font_size, x, y, text);
    const item_id id = fresh_item_id();
    perform(std::make_unique<caption_presence>(caption_presence::direction::insert, id, board_.text_blocks->size(),
                                               std::move(block), L"Insert Caption"),
            item_selection{id});
}

void board_edits::insert_caption(const board_fonts& fonts, std::int32_t x, std::int32_t y)
{
    insert_caption(fonts.font_by_name(new_caption_font), new_caption_font, new_caption_text, x, y);
}

void board_edits::delete_selection()
{
    // Places are gathered before anything is removed, and removal from the top keeps the lower
    // ones valid. With pictures 1 and 3 selected, 3 goes first and 1 still means the same picture;
    // the other way round, 3 would have slid down to 2.
    const std::vector<item_place> pictures = selected_places(item_kind::picture);
    const std::vector<item_place> captions = selected_places(item_kind::caption);
    const std::wstring name = step_name(L"Delete", pictures.size(), captions.size());
    std::vector<std::unique_ptr<board_edit>> parts;
    // Top first, so that undo puts them back bottom first at the places they left.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it)
        parts.push_back(std::make_unique<picture_presence>(picture_presence::direction::remove, board_.id_of(*it),
                                                           it->index, nullptr, name));
    for (auto it = captions.rbegin(); it != captions.rend(); ++it)
        parts.push_back(std::make_unique<caption_presence>(caption_presence::direction::remove, board_.id_of(*it),
                                                           it->index, nullptr, name));
    if (parts.empty())
        return;
    std::unique_ptr<board_edit> edit =
        parts.size() == 1 ? std::move(parts.front()) : std::make_unique<edit_group>(std::move(parts), name);
    perform(std::move(edit), item_selection{});
}

void board_edits::bring_selection_to_front()
{
    std::vector<std::unique_ptr<board_edit>> parts;
    std::size_t pictures = 0, captions = 0;
    for (const item_kind kind : {item_kind::picture, item_kind::caption}) {
        with_list(board_, kind, [&](const auto& list) {
            std::vector<item_id> rest, chosen;
            for (const item_id id : list.ids())
                (selection_.contains(id) ? chosen : rest).push_back(id);
            (kind == item_kind::picture ? pictures : captions) = chosen.size();
            // Both halves keep their order: ids 1 2 3 4 with 1 and 3 selected become 2 4 1 3. A
            // list whose chosen items are already on top comes out equal and adds no part, though
            // its items still count towards the step's name.
            rest.insert(rest.end(), chosen.begin(), chosen.end());
            if (rest != list.ids())
                parts.push_back(std::make_unique<stacking_edit>(kind, list.ids(), std::move(rest), std::wstring()));
        });
    }
    if (parts.empty())
        return;
    // Grouped even when there is one part, because the parts carry empty names and the group
    // supplies the one shown in the menu.
    perform(std::make_unique<edit_group>(std::move(parts), step_name(L"Bring", pictures, captions, L" to Front")));
}

void board_edits::use_original_size()
{
    std::vector<picture_settings_edit::change> changes;
    for (const item_place& place : selected_places(item_kind::picture)) {
        const image_block& picture = *board_.image_blocks->blocks()[place.index];
        // Pictures that give no original size, or already have it, are left out, so the step holds
        // real changes only.
        if (const auto wanted = picture.at_original_size(); wanted && *wanted != picture.settings())
            changes.push_back({board_.id_of(place), picture.settings(), *wanted});
    }
    if (!changes.empty())
        perform(std::make_unique<picture_settings_edit>(std::move(changes), L"Use Original Size"));
}

// An id that is no picture on the board, or settings equal to the present ones, makes no step. The
// old settings are stored beside the wanted ones so that the edit can go both ways.
void board_edits::change_picture(item_id item, const image_settings& wanted, const std::wstring& name)
{
    const image_block* picture = board_.picture(item);
    if (!picture || picture->settings() == wanted)
        return;
    perform(std::make_unique<picture_settings_edit>(item, picture->settings(), wanted, name));
}

void board_edits::change_caption(item_id item, const text_settings& wanted, const std::wstring& name)
{
    const text_block* caption = board_.caption(item);
    if (!caption || caption->settings() == wanted)
        return;
    perform(std::make_unique<caption_settings_edit>(item, caption->settings(), wanted, name));
}

namespace {

// Every selected item of one kind changed by `change`; null when none changes.
template <class block, class settings, class list_type>
std::unique_ptr<item_settings_edit<block, settings>>
changed_selection(const list_type& list, const item_selection& selection,
                  const std::function<void(settings&)>& change, const std::wstring& name, int merge_key = 0)
{
    std::vector<typename item_settings_edit<block, settings>::change> changes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!selection.contains(list.id_at(i)))
            continue;
        // `change` works on a copy; the block keeps its settings until the edit's redo runs. Items
        // that come out equal are left out of the step.
        const settings before = list.blocks()[i]->settings();
        settings after = before;
        change(after);
        if (after != before)
            changes.push_back({list.id_at(i), before, after});
    }
    // Callers pass the null straight to perform, which ignores it, so they need no check of their
    // own.
    if (changes.empty())
        return nullptr;
    return std::make_unique<item_settings_edit<block, settings>>(std::move(changes), name, merge_key);
}

} // namespace

// Leaves the merge key at 0, which no wheel_setting value uses.
void board_edits::change_selected_pictures(const std::function<void(image_settings&)>& change,
                                           const std::wstring& name)
{
    perform(changed_selection<image_block, image_settings>(*board_.image_blocks, selection_, change, name));
}

void board_edits::change_selected_captions(const std::function<void(text_settings&)>& change,
                                           const std::wstring& name)
{
    perform(changed_selection<text_block, text_settings>(*board_.text_blocks, selection_, change, name));
}

bool board_edits::change_picture_file(item_id item, const std::wstring& path)
{
    const image_block* found = board_.picture(item);
    if (!found)
        return false;
    const image_block& old = *found;
    // The middle of the old picture, worked out in 64 bits because left plus half the width can
    // pass the 32-bit range. Half an odd width rounds down: left 10 and width 101 give 60. A
    // centre out of range returns false without a report.
    const std::int64_t cx = static_cast<std::int64_t>(old.left()) + old.width() / 2;
    const std::int64_t cy = static_cast<std::int64_t>(old.top()) + old.height() / 2;
    if (!fits_int32(cx) || !fits_int32(cy))
        return false;
    auto fresh = std::make_unique<image_block>();
    // The picture that was missing takes the place saved for it.
    if (old.placeholder())
        fresh->apply(old.settings());
    // For a placeholder, position and size come from the settings applied just above, so only the
    // path is passed; otherwise the new picture is loaded at the old centre.
    const bool loaded = old.placeholder()
        ? fresh->load_picture(path)
        : fresh->load_file(path, static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy));
    if (!loaded) {
        // The block stays as it was, so it draws as its saved file does.
        report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
        return false;
    }
    // `fresh` is a new block, so what should outlast the change of file is copied over. This has
    // to happen before perform, which swaps out the block `old` refers to.
    fresh->set_mask_type(old.mask_type());
    fresh->set_mask_scale(old.mask_scale());
    fresh->set_distance_scale(old.distance_scale());
    fresh->set_visible(old.is_visible());
    // The new block goes in under the same item id, so a selected picture stays selected.
    perform(std::make_unique<item_swap_edit<image_block>>(item, std::move(fresh), L"Picture File"));
    return true;
}

void board_edits::change_board(std::int32_t width, std::int32_t height, std::uint32_t background, std::int32_t dpi)
{
    const board_settings before = settings_of(board_);
    // Only a negative dpi keeps the old value; 0 is a real setting, meaning no resolution. On a
    // 300 dpi board, -1 with the same size and background gives equal settings and no step.
    const board_settings after{width, height, background, dpi < 0 ? board_.dpi : dpi};
    if (before == after)
        return;
    perform(std::make_unique<board_settings_edit>(before, after, L"Project Settings"));
}

// Shift picks the setting, the step's name and the merge key together. The three must agree, since
// the key decides which earlier turns this one may join. Each turn is performed as a complete edit
// and is merged only when it is recorded.
void board_edits::turn_wheel(int rotation, bool shift, item_kind kind)
{
    if (kind == item_kind::picture)
        perform(changed_selection<image_block, image_settings>(
            *board_.image_blocks, selection_,
            [&](image_settings& settings) {
                if (shift)
                    settings.mask_scale = wheel_step(settings.mask_scale, rotation, blend_scale_count - 1);
                else
                    settings.distance_scale = wheel_step(settings.distance_scale, rotation, distance_scale_count - 1);
            },
            shift ? L"Picture Blending Scale" : L"Picture Distance Scale",
            shift ? blend_scale_turn : distance_scale_turn));
    else
        perform(changed_selection<text_block, text_settings>(
            *board_.text_blocks, selection_,
            [&](text_settings& settings) {
                if (shift)
                    settings.transparency = wheel_transparency(settings.transparency, rotation);
                else
                    settings.font_size = wheel_text_size(settings.font_size, rotation);
            },
            shift ? L"Caption Transparency" : L"Caption Size", shift ? caption_transparency_turn : caption_size_turn));
}

// With both kinds selected only the pictures change. With nothing selected the caption branch
// finds no item and no step is made.
void board_edits::turn_wheel(int rotation, bool shift)
{
    turn_wheel(rotation, shift, selected_places(item_kind::picture).empty() ? item_kind::caption : item_kind::picture);
}

} // namespace quorvel

/*
 * Carries out the changes to a board that can be redone and undone. An edit keeps what both
 * directions need, either the values from before and after or the block that is currently off the
 * board, and finds existing items by id, since positions shift between edits. Edits that move
 * blocks in and out depend on redo and undo alternating, while those that write stored values can
 * be repeated. Through touches() an edit reports which parts of the board it affects, and
 * edit_group passes these calls on to its parts.
 */
#include "board/standard_edits.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "board/board_document.h"
#include "board/item_lists.h"

namespace quorvel {

// Putting items on and taking them off.

template <class block>
item_presence_edit<block>::item_presence_edit(direction way, item_id id, std::size_t index,
                                              std::unique_ptr<block> held, std::wstring name)
    : way_(way), id_(id), index_(index), held_(std::move(held)), name_(std::move(name))
{
}

// Defined here because destroying the unique_ptr requires block to be a complete type, and the
// header only forward-declares the block types.
template <class block>
item_presence_edit<block>::~item_presence_edit() = default;

template <class block>
void item_presence_edit<block>::put_in(board_document& board)
{
    item_traits<block>::list(board).insert(index_, std::move(held_), id_);
}

template <class block>
void item_presence_edit<block>::take_out(board_document& board)
{
    auto& list = item_traits<block>::list(board);
    // The position is looked up afresh, because the item may have moved since the edit was made;
    // put_in later returns it to this index.
    index_ = list.index_of(id_);
    held_ = list.take(index_);
}

template <class block>
void item_presence_edit<block>::redo(board_document& board)
{
    if (way_ == direction::insert)
        put_in(board);
    else
        take_out(board);
}

template <class block>
void item_presence_edit<block>::undo(board_document& board)
{
    if (way_ == direction::insert)
        take_out(board);
    else
        put_in(board);
}

template <class block>
board_change item_presence_edit<block>::touches() const
{
    board_change what;
    what.item_list = true;
    what.items = true;
    return what;
}

// The member definitions are visible only in this source file, so a further block type needs its
// own instantiation here to link.
template class item_presence_edit<image_block>;
template class item_presence_edit<text_block>;

// Stacking order.

stacking_edit::stacking_edit(item_kind kind, std::vector<item_id> before, std::vector<item_id> after,
                             std::wstring name)
    : kind_(kind), before_(std::move(before)), after_(std::move(after)), name_(std::move(name))
{
}

void stacking_edit::redo(board_document& board)
{
    with_list(board, kind_, [this](auto& list) { list.reorder(after_); });
}

void stacking_edit::undo(board_document& board)
{
    with_list(board, kind_, [this](auto& list) { list.reorder(before_); });
}

board_change stacking_edit::touches() const
{
    board_change what;
    what.item_list = true;
    what.items = true;
    return what;
}

// Settings of items.

template <class block, class settings>
item_settings_edit<block, settings>::item_settings_edit(std::vector<change> changes, std::wstring name,
                                                        int merge_key)
    : changes_(std::move(changes)), name_(std::move(name)), merge_key_(merge_key)
{
}

template <class block, class settings>
item_settings_edit<block, settings>::item_settings_edit(item_id id, settings before, settings after,
                                                        std::wstring name, int merge_key)
    : item_settings_edit(std::vector<change>{change{id, std::move(before), std::move(after)}}, std::move(name),
                         merge_key)
{
}

template <class block, class settings>
void item_settings_edit<block, settings>::redo(board_document& board)
{
    auto& list = item_traits<block>::list(board);
    // An id that is not found on the board is passed over, and the remaining changes are still
    // applied.
    for (const change& each : changes_)
        if (block* item = list.find(each.id))
            item->apply(each.after);
}

template <class block, class settings>
void item_settings_edit<block, settings>::undo(board_document& board)
{
    auto& list = item_traits<block>::list(board);
    // Backwards, so that an item listed twice, say 10 to 20 and then 20 to 30, ends at 10 and not
    // at 20.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
        if (block* item = list.find(it->id))
            item->apply(it->before);
}

template <class block, class settings>
void item_settings_edit<block, settings>::preview(board_document& board)
{
    if constexpr (std::is_same_v<settings, image_settings>) {
        // The picture's cache waits for the resize to end.
        auto& list = item_traits<block>::list(board);
        for (const change& each : changes_)
            if (block* item = list.find(each.id))
                item->show_stretched(each.after);
    } else {
        redo(board);
    }
}

template <class block, class settings>
board_change item_settings_edit<block, settings>::touches() const
{
    board_change what;
    what.items = true;
    // A caption's text is its name in the list of items.
    if constexpr (std::is_same_v<settings, text_settings>)
        what.item_list = std::any_of(changes_.begin(), changes_.end(),
                                     [](const change& each) { return each.before.text != each.after.text; });
    return what;
}

// Folds a following edit into this one by taking over only its after values: 10 to 20 followed by
// 20 to 30 becomes 10 to 30, so one undo returns to 10. The cast rejects edits for another kind of
// item, a merge key of 0 never merges, and the ids must match in the same order.
template <class block, class settings>
bool item_settings_edit<block, settings>::absorb(const board_edit& next)
{
    const auto* later = dynamic_cast<const item_settings_edit*>(&next);
    if (!later || merge_key_ == 0 || later->merge_key_ != merge_key_ || later->changes_.size() != changes_.size())
        return false;
    for (std::size_t i = 0; i < changes_.size(); ++i)
        if (later->changes_[i].id != changes_[i].id)
            return false;
    // Reached only once every id has matched, so a refused merge leaves this edit unchanged.
    for (std::size_t i = 0; i < changes_.size(); ++i)
        changes_[i].after = later->changes_[i].after;
    return true;
}

template <class block, class settings>
bool item_settings_edit<block, settings>::is_empty() const
{
    return std::all_of(changes_.begin(), changes_.end(), [](const change& each) { return each.before == each.after; });
}

template class item_settings_edit<image_block, image_settings>;
template class item_settings_edit<text_block, text_settings>;

// Another version of an item.

template <class block>
item_swap_edit<block>::item_swap_edit(item_id id, std::unique_ptr<block> other, std::wstring name)
    : id_(id), other_(std::move(other)), name_(std::move(name))
{
}

template <class block>
item_swap_edit<block>::~item_swap_edit() = default;

// Serves as both redo and undo: each call puts the held block in and keeps the one it displaced,
// so a second call restores the first state.
template <class block>
void item_swap_edit<block>::swap(board_document& board)
{
    auto& list = item_traits<block>::list(board);
    other_ = list.replace(list.index_of(id_), std::move(other_));
}

template <class block>
board_change item_swap_edit<block>::touches() const
{
    board_change what;
    what.item_list = true;
    what.items = true;
    return what;
}

template class item_swap_edit<image_block>;
template class item_swap_edit<text_block>;

// The board's own settings.

board_settings settings_of(const board_document& board)
{
    // Filled by position, so the order must follow the members of board_settings; a field added
    // there also needs handling in apply() and operator==.
    return {board.board_width, board.board_height, board.background, board.dpi};
}

board_settings_edit::board_settings_edit(board_settings before, board_settings after, std::wstring name)
    : before_(before), after_(after), name_(std::move(name))
{
}

namespace {

void apply(board_document& board, const board_settings& settings)
{
    board.board_width = settings.width;
    board.board_height = settings.height;
    board.background = settings.background;
    board.dpi = settings.dpi;
}

} // namespace

void board_settings_edit::redo(board_document& board)
{
    apply(board, after_);
}

void board_settings_edit::undo(board_document& board)
{
    apply(board, before_);
}

board_change board_settings_edit::touches() const
{
    board_change what;
    // mw_canvas::show_change responds to this flag by giving its geometry the new board size and
    // placing the view again.
    what.board = true;
    return what;
}

// Several edits as one.

edit_group::edit_group(std::vector<std::unique_ptr<board_edit>> parts, std::wstring name)
    : parts_(std::move(parts)), name_(std::move(name))
{
}

void edit_group::redo(board_document& board)
{
    for (auto& part : parts_)
        part->redo(board);
}

void edit_group::undo(board_document& board)
{
    // Later parts may rely on earlier ones. With A and B at 0 and 1 of one list, removing A and
    // then B records index 0 for both; undoing B first and then inserting A at 0 restores A, B,
    // while the forward order would leave B, A.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
        (*it)->undo(board);
}

void edit_group::preview(board_document& board)
{
    for (auto& part : parts_)
        part->preview(board);
}

board_change edit_group::touches() const
{
    board_change what;
    for (const auto& part : parts_)
        what |= part->touches();
    return what;
}

bool edit_group::is_empty() const
{
    return std::all_of(parts_.begin(), parts_.end(), [](const auto& part) { return part->is_empty(); });
}

} // namespace quorvel

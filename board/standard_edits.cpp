#include "board/standard_edits.h"

#include <type_traits>
#include <utility>

#include "board/board_document.h"
#include "board/item_lists.h"

namespace quorvel {

// Putting items on and taking them off.

template <class block>
item_presence_edit<block>::item_presence_edit(direction way, std::size_t index, std::unique_ptr<block> held,
                                              std::wstring name)
    : way_(way), index_(index), held_(std::move(held)), name_(std::move(name))
{
}

template <class block>
item_presence_edit<block>::~item_presence_edit() = default;

template <class block>
void item_presence_edit<block>::put_in(board_document& board)
{
    item_traits<block>::list(board).insert(index_, std::move(held_));
}

template <class block>
void item_presence_edit<block>::take_out(board_document& board)
{
    held_ = item_traits<block>::list(board).take(index_);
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

template class item_presence_edit<image_block>;
template class item_presence_edit<text_block>;

// Stacking order.

restack_edit::restack_edit(item_kind kind, std::size_t from, std::size_t to, std::wstring name)
    : kind_(kind), from_(from), to_(to), name_(std::move(name))
{
}

void restack_edit::redo(board_document& board)
{
    with_list(board, kind_, [this](auto& list) { list.restack(from_, to_); });
}

void restack_edit::undo(board_document& board)
{
    with_list(board, kind_, [this](auto& list) { list.restack(to_, from_); });
}

board_change restack_edit::touches() const
{
    board_change what;
    what.item_list = true;
    what.items = true;
    return what;
}

// Settings of one item.

template <class block, class settings>
item_settings_edit<block, settings>::item_settings_edit(std::size_t index, settings before, settings after,
                                                        std::wstring name, int merge_key)
    : index_(index), before_(std::move(before)), after_(std::move(after)), name_(std::move(name)),
      merge_key_(merge_key)
{
}

template <class block, class settings>
void item_settings_edit<block, settings>::redo(board_document& board)
{
    item_traits<block>::list(board).blocks()[index_]->apply(after_);
}

template <class block, class settings>
void item_settings_edit<block, settings>::undo(board_document& board)
{
    item_traits<block>::list(board).blocks()[index_]->apply(before_);
}

template <class block, class settings>
board_change item_settings_edit<block, settings>::touches() const
{
    board_change what;
    what.items = true;
    // A caption's text is its name in the list of items.
    if constexpr (std::is_same_v<settings, text_settings>)
        what.item_list = before_.text != after_.text;
    return what;
}

template <class block, class settings>
bool item_settings_edit<block, settings>::absorb(const board_edit& next)
{
    const auto* later = dynamic_cast<const item_settings_edit*>(&next);
    if (!later || merge_key_ == 0 || later->merge_key_ != merge_key_ || later->index_ != index_)
        return false;
    after_ = later->after_;
    return true;
}

template class item_settings_edit<image_block, image_settings>;
template class item_settings_edit<text_block, text_settings>;

// Another version of an item.

template <class block>
item_swap_edit<block>::item_swap_edit(std::size_t index, std::unique_ptr<block> other, std::wstring name)
    : index_(index), other_(std::move(other)), name_(std::move(name))
{
}

template <class block>
item_swap_edit<block>::~item_swap_edit() = default;

template <class block>
void item_swap_edit<block>::swap(board_document& board)
{
    other_ = item_traits<block>::list(board).replace(index_, std::move(other_));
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
    return {board.board_width, board.board_height, board.background};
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
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
        (*it)->undo(board);
}

board_change edit_group::touches() const
{
    board_change what;
    for (const auto& part : parts_)
        what |= part->touches();
    return what;
}

} // namespace quorvel

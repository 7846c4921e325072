#pragma once
#include <utility>

#include "board/board_document.h"
#include "board/item_place.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"

// Reaching either item list of a board by kind, so an edit is written once for both.
namespace quorvel {

template <class block>
struct item_traits;

template <>
struct item_traits<image_block> {
    static constexpr item_kind kind = item_kind::picture;
    static constexpr const wchar_t* noun = L"Picture";
    static image_block_list& list(board_document& board) { return *board.image_blocks; }
    static const image_block_list& list(const board_document& board) { return *board.image_blocks; }
};

template <>
struct item_traits<text_block> {
    static constexpr item_kind kind = item_kind::caption;
    static constexpr const wchar_t* noun = L"Caption";
    static text_block_list& list(board_document& board) { return *board.text_blocks; }
    static const text_block_list& list(const board_document& board) { return *board.text_blocks; }
};

// Calls `action` with the list of that kind.
template <class board_type, class action_type>
decltype(auto) with_list(board_type& board, item_kind kind, action_type&& action)
{
    if (kind == item_kind::picture)
        return std::forward<action_type>(action)(*board.image_blocks);
    return std::forward<action_type>(action)(*board.text_blocks);
}

// "Picture" or "Caption", for the names of edits.
inline const wchar_t* noun_of(item_kind kind)
{
    return kind == item_kind::picture ? item_traits<image_block>::noun : item_traits<text_block>::noun;
}

} // namespace quorvel

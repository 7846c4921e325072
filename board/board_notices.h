#pragma once

namespace quorvel {

// What one change of the board touched, so that each window redraws only what it shows.
struct board_change {
    bool board = false;      // size or background
    bool item_list = false;  // items added, removed or restacked, or a name shown in a list changed
    bool items = false;      // where an item lies or how it looks
    bool selection = false;  // which item is selected
    bool title = false;      // the modified state, shown in the title
    bool history = false;    // what Undo and Redo would do
    bool replaced = false;   // another board took this one's place (New Project, Open Project)

    bool any() const { return board || item_list || items || selection || title || history; }
    board_change& operator|=(const board_change& other)
    {
        board = board || other.board;
        item_list = item_list || other.item_list;
        items = items || other.items;
        selection = selection || other.selection;
        title = title || other.title;
        history = history || other.history;
        replaced = replaced || other.replaced;
        return *this;
    }
};

// How the windows hear about changes. The frame implements it and fans the notice
// out; board_edits calls it exactly once per change, after the board is in its new state.
class board_notices {
public:
    virtual void board_changed(const board_change& what) = 0;

protected:
    ~board_notices() = default;
};

} // namespace quorvel

#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "board/board_edit.h"
#include "board/item_selection.h"

namespace quorvel {

class board_document;

// The steps that can be undone and redone, with the selection around each, and which
// state of the board is the saved one. Every state the board passes through has its
// own number, so "saved" is a number and needs no comparison of boards.
class edit_history {
public:
    // How many steps are kept; the oldest go first.
    static constexpr std::size_t step_limit = 200;

    struct step {
        std::unique_ptr<board_edit> edit;
        item_selection selection_before;
        item_selection selection_after;
        std::uint64_t state = 0;  // the board's state after this step
    };

    explicit edit_history(std::size_t limit = step_limit);

    // Adds an edit already made on the board as the next step; the steps that could be
    // redone are dropped. A step that absorbs it takes it instead: the latest one, when
    // nothing was undone and the board was not saved since. A step that comes back to
    // where it started is dropped.
    void record(std::unique_ptr<board_edit> edit, item_selection before, item_selection after);

    bool can_undo() const { return done_ > 0; }
    bool can_redo() const { return done_ < steps_.size(); }
    // The step undo or redo would take; null when there is none.
    const step* next_undo() const { return can_undo() ? &steps_[done_ - 1] : nullptr; }
    const step* next_redo() const { return can_redo() ? &steps_[done_] : nullptr; }
    // Takes the step back on the board, and `selection` back to the one it was made
    // with; what that touched.
    board_change undo(board_document& board, item_selection& selection);
    board_change redo(board_document& board, item_selection& selection);

    void clear();
    std::size_t size() const { return steps_.size(); }

    // The number of the board's present state.
    std::uint64_t state() const { return done_ > 0 ? steps_[done_ - 1].state : base_state_; }
    void mark_saved() { saved_ = state(); }
    // No state is saved: a new board that has never been written.
    void forget_saved() { saved_.reset(); }
    bool at_saved() const { return saved_ && *saved_ == state(); }

private:
    std::deque<step> steps_;
    std::size_t done_ = 0;          // steps_[0, done_) are on the board
    std::size_t limit_;
    std::uint64_t base_state_ = 0;  // the state before the first step kept
    std::uint64_t next_state_ = 1;
    std::optional<std::uint64_t> saved_ = 0;
};

} // namespace quorvel

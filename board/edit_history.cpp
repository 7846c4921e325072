/*
 * Keeps a line of steps split by done_: those before it are on the board, those from it on can be
 * redone. Undo and redo move that split by one, while record cuts off the redo part before
 * appending.
 */
#include "board/edit_history.h"

#include <utility>

#include "board/board_document.h"

namespace quorvel {

edit_history::edit_history(std::size_t limit) : limit_(limit > 0 ? limit : 1)
{
}

void edit_history::record(std::unique_ptr<board_edit> edit, item_selection before, item_selection after)
{
    const bool nothing_undone = done_ == steps_.size();
    // Merging renumbers the latest step, so a saved state is left alone; otherwise undo could not
    // come back to it.
    if (nothing_undone && done_ > 0 && !at_saved() && steps_[done_ - 1].edit->absorb(*edit)) {
        step& latest = steps_[done_ - 1];
        latest.selection_after = after;
        // The merged step leads to a state of its own: the one it led to before is gone.
        latest.state = next_state_++;
        if (latest.edit->is_empty()) {
            steps_.pop_back();
            --done_;
        }
        return;
    }
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back({std::move(edit), before, after, next_state_++});
    ++done_;
    // With a limit of 200, the 201st step drops the first, whose state becomes the base that
    // state() reports once everything is undone.
    while (steps_.size() > limit_) {
        base_state_ = steps_.front().state;
        steps_.pop_front();
        --done_;
    }
}

board_change edit_history::undo(board_document& board, item_selection& selection)
{
    if (!can_undo())
        return {};
    step& taken = steps_[--done_];
    taken.edit->undo(board);
    selection = taken.selection_before;
    board_change what = taken.edit->touches();
    what.selection = true;
    what.history = true;
    return what;
}

board_change edit_history::redo(board_document& board, item_selection& selection)
{
    if (!can_redo())
        return {};
    step& taken = steps_[done_++];
    taken.edit->redo(board);
    selection = taken.selection_after;
    board_change what = taken.edit->touches();
    what.selection = true;
    what.history = true;
    return what;
}

void edit_history::clear()
{
    steps_.clear();
    done_ = 0;
    base_state_ = next_state_++;
}

} // namespace quorvel

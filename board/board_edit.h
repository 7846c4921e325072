#pragma once
#include <string>

#include "board/board_notices.h"

namespace quorvel {

class board_document;

// One step of the history: a change that can be made again and taken back.
// A new kind of edit derives from this and is handed to board_edits::perform;
// see board/README.md.
class board_edit {
public:
    virtual ~board_edit() = default;

    // The action as the Edit menu names it: "Move Picture" reads "Undo Move Picture".
    virtual std::wstring name() const = 0;
    // Brings the board from the state before the edit to the state after it, and back.
    // Each is called only on the board state the other left behind.
    virtual void redo(board_document& board) = 0;
    virtual void undo(board_document& board) = 0;
    // Shows the state after the edit while a gesture is still under way: as redo, but a
    // picture being resized may be drawn stretched until redo makes it whole.
    virtual void preview(board_document& board) { redo(board); }
    // What redo and undo change, for the windows.
    virtual board_change touches() const = 0;

    // Takes the next edit into this one, so that both are one step (wheel turns on one
    // setting of the same items); false keeps them two steps. Only called on the latest step.
    virtual bool absorb(const board_edit&) { return false; }
    // True when redo would change nothing (a merged step that came back to its start).
    virtual bool is_empty() const { return false; }
};

} // namespace quorvel

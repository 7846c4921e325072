#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/board_notices.h"
#include "board/edit_history.h"
#include "board/item_place.h"
#include "board/item_selection.h"
#include "elements/image_block.h"
#include "elements/text_block.h"

namespace quorvel {

class board_document;
class board_fonts;
class gfont;
class read_ahead_pictures;

// The one way the board changes. Every change the windows ask for is made here: it is
// applied to the board, recorded for undo with the selection it was made with, decides
// the modified state, and is told to the windows with a single notice. The selection, an
// ordered set of item ids, is kept here beside the board; selecting is no edit (it is
// neither recorded nor marks the board modified) but comes through here too, for its notice.
class board_edits {
public:
    board_edits(board_document& board, board_notices& notices);
    board_edits(const board_edits&) = delete;
    board_edits& operator=(const board_edits&) = delete;

    const board_document& board() const { return board_; }
    const item_selection& selection() const { return selection_; }

    // Any edit: applied, recorded (taken into the latest step when that absorbs it),
    // `then_selected` selected, one notice. The way in for every kind of edit.
    void perform(std::unique_ptr<board_edit> edit, item_selection then_selected);
    // The same, the selection kept (less the items the edit took off the board).
    void perform(std::unique_ptr<board_edit> edit);

    // A gesture under way (a drag, a resize) shows its state on the board without a step:
    // `edit` brings the board from where the gesture started to where it is now, and
    // takes the place of the gesture's previous preview. The gesture is the window's; here
    // is only the edit it would make. Any other edit, a selection, Undo or Redo makes the
    // preview so far a step first.
    void preview(std::unique_ptr<board_edit> edit);
    // The gesture is over: its preview becomes one step (none when it changed nothing).
    void commit_preview();
    bool previewing() const { return preview_ != nullptr; }

    // History. Nothing is undone or redone while a gesture is previewed.
    bool can_undo() const;
    bool can_redo() const;
    std::wstring undo_name() const;  // empty when there is nothing to undo
    std::wstring redo_name() const;
    void undo();
    void redo();

    // The board differs from the one last saved or opened (a new board always does).
    bool modified() const { return !history_.at_saved() || preview_ != nullptr; }
    // The board as it is now is the one on disk.
    void mark_saved();
    // Puts another board in place (New Project, Open Project) and starts the history
    // again; `saved`: the new board is the one on disk. `fresh` gets the old board.
    void replace_board(board_document& fresh, bool saved);

    // Selection. Ids of items not on the board are passed over.
    void select(item_selection items);
    void select(item_id item) { select(item_selection{item}); }
    void deselect_all() { select(item_selection{}); }
    // Every item, in drawing order.
    void select_all();

    // Items. Inserted and dropped items come on top and are selected; a picture that
    // cannot be read is reported ("Load Error") and nothing is added for it. Pictures
    // already read (on another thread, while a window showed progress) come from `ahead`.
    bool insert_picture(const std::wstring& path, std::int32_t x, std::int32_t y,
                        const read_ahead_pictures* ahead = nullptr);
    // Several pictures at one point as one step; how many were added.
    std::size_t drop_pictures(const std::vector<std::wstring>& paths, std::int32_t x, std::int32_t y,
                              const read_ahead_pictures* ahead = nullptr);
    void insert_caption(const gfont* font, const std::wstring& font_name, const std::wstring& text, std::int32_t x,
                        std::int32_t y);
    // A new caption as Insert Text makes it: "Sample" in Venus.
    void insert_caption(const board_fonts& fonts, std::int32_t x, std::int32_t y);
    // These act on every selected item as one step.
    void delete_selection();
    // The selected items go to the top of their lists, keeping their order among themselves.
    void bring_selection_to_front();
    // Every selected picture takes its picture's own size, keeping its top-left corner.
    void use_original_size();
    // An item takes new settings (the property sheet); `name` names the step.
    void change_picture(item_id item, const image_settings& wanted, const std::wstring& name);
    void change_caption(item_id item, const text_settings& wanted, const std::wstring& name);
    // Every selected picture (caption) changed by `change`, as one step named `name`;
    // nothing when that changes none.
    void change_selected_pictures(const std::function<void(image_settings&)>& change, const std::wstring& name);
    void change_selected_captions(const std::function<void(text_settings&)>& change, const std::wstring& name);
    // The picture is read from another file and centred where the old one was, keeping its
    // blending and visibility (a placeholder's picture takes the placeholder's place
    // exactly); false (nothing changed) when the file cannot be read, which is reported
    // as Insert Image reports it.
    bool change_picture_file(item_id item, const std::wstring& path);
    // Project Settings: the board's size and background.
    // A `dpi` below 0 keeps the board's resolution.
    void change_board(std::int32_t width, std::int32_t height, std::uint32_t background, std::int32_t dpi = -1);
    // One turn of the wheel over an item of that kind: on every selected picture its
    // distance scale (with Shift its blending scale), on every selected caption its size
    // (with Shift its transparency). Turns on the same setting of the same items make one step.
    void turn_wheel(int rotation, bool shift, item_kind kind);
    // The same over whichever kind is selected, pictures first.
    void turn_wheel(int rotation, bool shift);

    const edit_history& history() const { return history_; }

private:
    void commit(std::unique_ptr<board_edit> edit, const item_selection* then_selected);
    // The selection without the ids the board no longer holds.
    item_selection present(item_selection items) const;
    // The selected items of one kind, in stacking order.
    std::vector<item_place> selected_places(item_kind kind) const;
    // Tells the windows, adding the title when the modified state flipped.
    void notify(board_change what);

    board_document& board_;
    board_notices& notices_;
    edit_history history_;
    item_selection selection_;
    std::unique_ptr<board_edit> preview_;
    bool shown_modified_ = false;
};

// The name of a step on items: "Move Picture", "Move Caption", or "Move 3 Items" for
// several; `rest` follows ("Bring 3 Items to Front").
std::wstring step_name(const std::wstring& verb, std::size_t pictures, std::size_t captions,
                       const std::wstring& rest = {});

} // namespace quorvel

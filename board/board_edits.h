#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/board_edit.h"
#include "board/board_notices.h"
#include "board/edit_history.h"
#include "board/item_ref.h"
#include "elements/image_block.h"
#include "elements/text_block.h"

namespace quorvel {

class board_document;
class board_fonts;
class gfont;
class read_ahead_pictures;

// The one way the board changes. Every change the windows ask for is made here: it is
// applied to the board, recorded for undo, decides the modified state, and is told to
// the windows with a single notice. Selecting is no edit (it is neither recorded nor
// marks the board modified) but comes through here too, for its notice.
class board_edits {
public:
    board_edits(board_document& board, board_notices& notices);
    board_edits(const board_edits&) = delete;
    board_edits& operator=(const board_edits&) = delete;

    const board_document& board() const { return board_; }

    // Any edit: applied, recorded (taken into the latest step when that absorbs it),
    // `then_selected` selected, one notice. The way in for every kind of edit.
    void perform(std::unique_ptr<board_edit> edit, item_selection then_selected);
    // The same, the selection kept.
    void perform(std::unique_ptr<board_edit> edit);

    // History. Nothing is undone or redone while a drag is under way.
    bool can_undo() const;
    bool can_redo() const;
    std::wstring undo_name() const;  // empty when there is nothing to undo
    std::wstring redo_name() const;
    void undo();
    void redo();

    // The board differs from the one last saved or opened (a new board always does).
    bool modified() const { return !history_.at_saved() || gesture_changed_; }
    // The board as it is now is the one on disk.
    void mark_saved();
    // Puts another board in place (New Project, Open Project) and starts the history
    // again; `saved`: the new board is the one on disk. `fresh` gets the old board.
    void replace_board(board_document& fresh, bool saved);

    // Selection.
    void select(item_selection item);
    void deselect_all() { select(std::nullopt); }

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
    void delete_selection();
    void bring_selection_to_front();
    // The selected picture takes its picture's own size, keeping its top-left corner.
    void use_original_size();
    // An item takes new settings (the property sheet); `name` names the step.
    void change_picture(std::size_t index, const image_settings& wanted, const std::wstring& name);
    void change_caption(std::size_t index, const text_settings& wanted, const std::wstring& name);
    // The picture is read from another file and centred where the old one was, keeping its
    // blending and visibility (a placeholder's picture takes the placeholder's place
    // exactly); false (nothing changed) when the file cannot be read, which is reported
    // as Insert Image reports it.
    bool change_picture_file(std::size_t index, const std::wstring& path);
    // Project Settings: the board's size and background.
    void change_board(std::int32_t width, std::int32_t height, std::uint32_t background);
    // One turn of the wheel on the selected item: a picture's distance scale (with Shift
    // its blending scale), a caption's size (with Shift its transparency). Turns on the
    // same setting of the same item make one step.
    void turn_wheel(int rotation, bool shift);

    // The mouse. A press selects as the canvas's press does and starts a drag of the
    // selected item or a resize of the selected picture; a drag or resize is one step
    // from press to release, and none when nothing changed.
    struct press_result {
        bool dragging = false;
        bool resizing = false;
    };
    // Which resize handle of the selected picture lies under the press (block_handle::*);
    // the canvas measures it on screen, where the band has the same width at every zoom.
    // Empty: the picture's own hit_handle at the board point.
    using handle_finder = std::function<block_handle(const image_block&)>;
    press_result press(std::int32_t x, std::int32_t y, const handle_finder& handle_at = {});
    void drag_to(std::int32_t x, std::int32_t y);
    void resize_to(std::int32_t x, std::int32_t y, bool keep_aspect);
    // Release, a right press, a lost mouse: the drag or resize ends and is recorded.
    void end_gesture();
    bool in_gesture() const { return gesture_ != gesture_kind::none; }

    const edit_history& history() const { return history_; }

private:
    enum class gesture_kind { none, drag, resize };

    void commit(std::unique_ptr<board_edit> edit, const item_selection* then_selected);
    void begin_gesture(gesture_kind kind);
    // The settings of the item being dragged are taken again as the drag's start.
    void rebase_gesture();
    bool gesture_moved_item() const;
    // Records the drag so far as a step of its own, when it changed anything.
    board_change record_gesture();
    void settle_gesture();
    // Tells the windows, adding the title when the modified state flipped.
    void notify(board_change what);

    board_document& board_;
    board_notices& notices_;
    edit_history history_;
    bool shown_modified_ = false;

    gesture_kind gesture_ = gesture_kind::none;
    item_selection gesture_item_;
    std::variant<std::monostate, image_settings, text_settings> gesture_before_;
    bool gesture_changed_ = false;
};

} // namespace quorvel

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/item_ref.h"

// The kinds of edit the board knows; board_edits builds them, the history keeps them.
namespace quorvel {

// Puts an item onto the board or takes it off. While the item is off the board the
// edit holds the block itself: a deleted picture's pixels move into the history and
// back, they are never copied.
template <class block>
class item_presence_edit final : public board_edit {
public:
    enum class direction { insert, remove };

    // insert: redo puts `held` in at `index`. remove: redo takes the block at `index` out
    // (`held` is empty until then).
    item_presence_edit(direction way, std::size_t index, std::unique_ptr<block> held, std::wstring name);
    ~item_presence_edit() override;

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    board_change touches() const override;
    // The block while it is off the board; null while it is on.
    const block* held() const { return held_.get(); }

private:
    void put_in(board_document& board);
    void take_out(board_document& board);

    direction way_;
    std::size_t index_;
    std::unique_ptr<block> held_;
    std::wstring name_;
};

// Moves an item to another place in its list's stacking order.
class restack_edit final : public board_edit {
public:
    restack_edit(item_kind kind, std::size_t from, std::size_t to, std::wstring name);

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    board_change touches() const override;

private:
    item_kind kind_;
    std::size_t from_, to_;
    std::wstring name_;
};

// A change of one item's settings (place, size, look): the settings before and after.
// Edits with the same non-zero merge key on the same item become one step.
template <class block, class settings>
class item_settings_edit final : public board_edit {
public:
    item_settings_edit(std::size_t index, settings before, settings after, std::wstring name, int merge_key = 0);

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    board_change touches() const override;
    bool absorb(const board_edit& next) override;
    bool is_empty() const override { return before_ == after_; }

private:
    std::size_t index_;
    settings before_, after_;
    std::wstring name_;
    int merge_key_;
};

// Exchanges an item for another version of it (a picture read from another file);
// the edit holds whichever version is off the board.
template <class block>
class item_swap_edit final : public board_edit {
public:
    item_swap_edit(std::size_t index, std::unique_ptr<block> other, std::wstring name);
    ~item_swap_edit() override;

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override { swap(board); }
    void undo(board_document& board) override { swap(board); }
    board_change touches() const override;

private:
    void swap(board_document& board);

    std::size_t index_;
    std::unique_ptr<block> other_;
    std::wstring name_;
};

// The board's own settings: size and background.
struct board_settings {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t background = 0;

    bool operator==(const board_settings& other) const
    {
        return width == other.width && height == other.height && background == other.background;
    }
    bool operator!=(const board_settings& other) const { return !(*this == other); }
};
board_settings settings_of(const board_document& board);

class board_settings_edit final : public board_edit {
public:
    board_settings_edit(board_settings before, board_settings after, std::wstring name);

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    board_change touches() const override;

private:
    board_settings before_, after_;
    std::wstring name_;
};

// Several edits as one step: redone in order, undone in reverse.
class edit_group final : public board_edit {
public:
    edit_group(std::vector<std::unique_ptr<board_edit>> parts, std::wstring name);

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    board_change touches() const override;

private:
    std::vector<std::unique_ptr<board_edit>> parts_;
    std::wstring name_;
};

class image_block;
class text_block;
struct image_settings;
struct text_settings;
using picture_settings_edit = item_settings_edit<image_block, image_settings>;
using caption_settings_edit = item_settings_edit<text_block, text_settings>;

} // namespace quorvel

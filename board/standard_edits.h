#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/item_place.h"
#include "elements/item_id.h"

// The kinds of edit the board knows; board_edits builds them, the history keeps them.
// Each names its items by id.
namespace quorvel {

// Puts an item onto the board or takes it off. While the item is off the board the
// edit holds the block itself: a deleted picture's pixels move into the history and
// back, they are never copied. The item keeps its id through both.
template <class block>
class item_presence_edit final : public board_edit {
public:
    enum class direction { insert, remove };

    // insert: redo puts `held` in at `index` under `id`. remove: redo takes the item of
    // that id out (`held` and `index` are filled then).
    item_presence_edit(direction way, item_id id, std::size_t index, std::unique_ptr<block> held,
                       std::wstring name);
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
    item_id id_;
    std::size_t index_;
    std::unique_ptr<block> held_;
    std::wstring name_;
};

// Puts one list's items in another stacking order.
class stacking_edit final : public board_edit {
public:
    stacking_edit(item_kind kind, std::vector<item_id> before, std::vector<item_id> after, std::wstring name);

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    board_change touches() const override;
    bool is_empty() const override { return before_ == after_; }

private:
    item_kind kind_;
    std::vector<item_id> before_, after_;
    std::wstring name_;
};

// A change of the settings (place, size, look) of items of one kind: each item's settings
// before and after. Edits with the same non-zero merge key on the same items become one step.
template <class block, class settings>
class item_settings_edit final : public board_edit {
public:
    struct change {
        item_id id;
        settings before, after;
    };

    item_settings_edit(std::vector<change> changes, std::wstring name, int merge_key = 0);
    item_settings_edit(item_id id, settings before, settings after, std::wstring name, int merge_key = 0);

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override;
    void undo(board_document& board) override;
    void preview(board_document& board) override;
    board_change touches() const override;
    bool absorb(const board_edit& next) override;
    bool is_empty() const override;
    const std::vector<change>& changes() const { return changes_; }

private:
    std::vector<change> changes_;
    std::wstring name_;
    int merge_key_;
};

// Exchanges an item for another version of it (a picture read from another file), under
// the same id; the edit holds whichever version is off the board.
template <class block>
class item_swap_edit final : public board_edit {
public:
    item_swap_edit(item_id id, std::unique_ptr<block> other, std::wstring name);
    ~item_swap_edit() override;

    std::wstring name() const override { return name_; }
    void redo(board_document& board) override { swap(board); }
    void undo(board_document& board) override { swap(board); }
    board_change touches() const override;

private:
    void swap(board_document& board);

    item_id id_;
    std::unique_ptr<block> other_;
    std::wstring name_;
};

// The board's own settings: size, background and print resolution.
struct board_settings {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t background = 0;
    std::int32_t dpi = 0;

    bool operator==(const board_settings& other) const
    {
        return width == other.width && height == other.height && background == other.background
            && dpi == other.dpi;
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
    void preview(board_document& board) override;
    board_change touches() const override;
    bool is_empty() const override;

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

#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "elements/block_elements.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

class config_element;

// Board items of one kind in stacking order (first = bottom), at most one of them
// selected. The list owns the blocks and the selection; blocks are added, removed
// and restacked only through it, so the selection always names a block it holds.
//
// A block offers: `bool is_visible() const`; `bool hit(x, y) const`, whether a board point
// lies on it; `grab_origin() const`, the corner a grab offset is measured from;
// `bool move_position(x, y)`, placing its position there unless that cannot be
// represented; `draw` and `draw_selection_frame`; `write_element`.
template <class block>
class stacked_list {
public:
    using block_ptr = std::unique_ptr<block>;

    stacked_list() = default;
    stacked_list(const stacked_list&) = delete;
    stacked_list& operator=(const stacked_list&) = delete;

    const std::vector<block_ptr>& blocks() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // The selected block; null when none is.
    block* selected() const { return selected_ < 0 ? nullptr : items_[static_cast<std::size_t>(selected_)].get(); }
    // The selected block's position in the list; -1 when none is.
    std::int32_t selected_index() const { return selected_; }
    // Selects the block at the index (none when out of range); the grab point is its origin.
    void select(std::size_t index)
    {
        deselect_all();
        if (index < items_.size())
            selected_ = static_cast<std::int32_t>(index);
    }
    void deselect_all()
    {
        selected_ = -1;
        grab_x_ = 0;
        grab_y_ = 0;
    }
    // Selects the topmost visible block under the point and records where it was grabbed.
    bool select_at(std::int32_t x, std::int32_t y)
    {
        deselect_all();
        for (std::size_t i = items_.size(); i-- > 0;) {
            const block& item = *items_[i];
            if (!item.is_visible() || !item.hit(x, y))
                continue;
            const auto origin = item.grab_origin();
            selected_ = static_cast<std::int32_t>(i);
            grab_x_ = static_cast<std::int64_t>(x) - origin.first;
            grab_y_ = static_cast<std::int64_t>(y) - origin.second;
            return true;
        }
        return false;
    }
    // Where the selected block was grabbed, from its origin.
    std::int64_t grab_x() const { return grab_x_; }
    std::int64_t grab_y() const { return grab_y_; }

    // Moves the selected block so that its grab point lies at (x, y). A position that
    // cannot be represented is refused rather than wrapped. True when the block moved.
    bool move_to(std::int32_t x, std::int32_t y)
    {
        block* item = selected();
        return item && item->move_position(static_cast<std::int64_t>(x) - grab_x_,
                                           static_cast<std::int64_t>(y) - grab_y_);
    }

    // Puts a block at the index (clamped to the end); the selection stays on its block.
    void insert(std::size_t index, block_ptr item)
    {
        if (index > items_.size())
            index = items_.size();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        if (selected_ >= 0 && static_cast<std::size_t>(selected_) >= index)
            ++selected_;
    }
    void append(block_ptr item) { insert(items_.size(), std::move(item)); }
    // Takes the block at the index out of the list; a selection on it is dropped.
    block_ptr take(std::size_t index)
    {
        if (index >= items_.size())
            return nullptr;
        block_ptr item = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        if (selected_ == static_cast<std::int32_t>(index))
            deselect_all();
        else if (selected_ > static_cast<std::int32_t>(index))
            --selected_;
        taken(index);
        return item;
    }
    // Puts another block in the place of the one at the index and gives that one back;
    // a selection of the place stays.
    block_ptr replace(std::size_t index, block_ptr item)
    {
        if (index >= items_.size())
            return item;
        std::swap(items_[index], item);
        taken(index);
        return item;
    }
    // Moves the block at `from` to position `to`; the selection stays on its block.
    void restack(std::size_t from, std::size_t to)
    {
        if (from >= items_.size() || to >= items_.size() || from == to)
            return;
        const std::int32_t chosen = selected_;
        block_ptr item = std::move(items_[from]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
        if (chosen < 0)
            return;
        const auto f = static_cast<std::int32_t>(from), t = static_cast<std::int32_t>(to);
        if (chosen == f)
            selected_ = t;
        else if (f < chosen && chosen <= t)
            --selected_;
        else if (t <= chosen && chosen < f)
            ++selected_;
    }
    // The selected block goes to the top of the list and stays selected.
    void bring_to_front()
    {
        if (selected_ >= 0)
            restack(static_cast<std::size_t>(selected_), items_.size() - 1);
    }
    void delete_selected()
    {
        if (selected_ >= 0)
            take(static_cast<std::size_t>(selected_));
    }
    void clear()
    {
        items_.clear();
        deselect_all();
        taken(0);
    }

    // Visible blocks in stacking order, then, if asked for, the selected block's frame
    // even when that block is hidden.
    void draw_all(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff, bool with_frame) const
    {
        for (const auto& item : items_)
            if (item->is_visible())
                item->draw(surface, xoff, yoff);
        if (const block* chosen = selected(); chosen && with_frame)
            chosen->draw_selection_frame(surface, xoff, yoff);
    }

    std::wstring error_text() const { return error; }
    // Appends one "block" child per block, bottom first.
    void save(config_element& root) const { write_block_elements(root, items_); }

    std::wstring error;

protected:
    ~stacked_list() = default;

    // Reads the root's children of `type` with `read`; the blocks are replaced only
    // when every one was read, else `error` says why and the list is as it was.
    template <class read_function>
    bool load_elements(const config_element& root, const std::wstring& type, read_function read)
    {
        error.clear();
        std::vector<block_ptr> read_blocks;
        if (!read_block_elements(root, type, read_blocks, error, read))
            return false;
        clear();
        items_ = std::move(read_blocks);
        return true;
    }

    // Told after a block left the list (index 0 after a clear).
    virtual void taken(std::size_t) {}

private:
    std::vector<block_ptr> items_;
    std::int32_t selected_ = -1;
    std::int64_t grab_x_ = 0;
    std::int64_t grab_y_ = 0;
};

} // namespace quorvel

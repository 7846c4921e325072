#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "elements/block_elements.h"
#include "elements/item_id.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

class config_element;

// Board items of one kind in stacking order (first = bottom), each with the id it keeps
// while the board is open. The list owns the blocks; which are selected is not its
// business (the selection is a set of ids kept beside the board).
//
// A block offers: `bool is_visible() const`; `bool hit(x, y) const`, whether a board point
// lies on it; `draw`; `write_element`.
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

    // The id of the block at the index.
    item_id id_at(std::size_t index) const { return ids_[index]; }
    const std::vector<item_id>& ids() const { return ids_; }
    // Where the block of that id lies; size() when the list holds none.
    std::size_t index_of(item_id id) const
    {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] == id)
                return i;
        return ids_.size();
    }
    const block* find(item_id id) const
    {
        const std::size_t at = index_of(id);
        return at < items_.size() ? items_[at].get() : nullptr;
    }
    block* find(item_id id)
    {
        const std::size_t at = index_of(id);
        return at < items_.size() ? items_[at].get() : nullptr;
    }
    // The index of the topmost visible block under the point; size() when none is.
    std::size_t top_at(std::int32_t x, std::int32_t y) const
    {
        for (std::size_t i = items_.size(); i-- > 0;)
            if (items_[i]->is_visible() && items_[i]->hit(x, y))
                return i;
        return items_.size();
    }

    // Puts a block at the index (clamped to the end) under the id; a block new to the
    // board gets a fresh one.
    void insert(std::size_t index, block_ptr item, item_id id = fresh_item_id())
    {
        if (index > items_.size())
            index = items_.size();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(index), id);
    }
    void append(block_ptr item, item_id id = fresh_item_id()) { insert(items_.size(), std::move(item), id); }
    // Takes the block at the index out of the list; its id goes with it (read it first).
    block_ptr take(std::size_t index)
    {
        if (index >= items_.size())
            return nullptr;
        block_ptr item = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    // Puts another block in the place of the one at the index, under the same id, and
    // gives that one back.
    block_ptr replace(std::size_t index, block_ptr item)
    {
        if (index >= items_.size())
            return item;
        std::swap(items_[index], item);
        return item;
    }
    // Moves the block at `from` to position `to`.
    void restack(std::size_t from, std::size_t to)
    {
        if (from >= items_.size() || to >= items_.size() || from == to)
            return;
        block_ptr item = std::move(items_[from]);
        const item_id id = ids_[from];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
        ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(from));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
        ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(to), id);
    }
    // Puts the blocks in the order of `order`, which names every block of the list once.
    void reorder(const std::vector<item_id>& order)
    {
        if (order.size() != items_.size())
            return;
        std::vector<block_ptr> sorted;
        sorted.reserve(items_.size());
        for (const item_id id : order) {
            const std::size_t at = index_of(id);
            if (at == items_.size() || !items_[at])
                return;
            sorted.push_back(nullptr);
        }
        for (std::size_t i = 0; i < order.size(); ++i)
            sorted[i] = std::move(items_[index_of(order[i])]);
        items_ = std::move(sorted);
        ids_ = order;
    }
    void clear()
    {
        items_.clear();
        ids_.clear();
    }

    // Visible blocks in stacking order.
    void draw_all(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
    {
        for (const auto& item : items_)
            if (item->is_visible())
                item->draw(surface, xoff, yoff);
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
        for (std::size_t i = 0; i < items_.size(); ++i)
            ids_.push_back(fresh_item_id());
        return true;
    }

private:
    std::vector<block_ptr> items_;
    std::vector<item_id> ids_;  // beside items_, one for one
};

} // namespace quorvel

#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "elements/item_id.h"

namespace quorvel {

// The selected items: an ordered set of ids, in the order they were selected. It is kept
// beside the board, never in its items or lists, and the history keeps one with each step.
class item_selection {
public:
    item_selection() = default;
    item_selection(std::initializer_list<item_id> ids)
    {
        for (const item_id id : ids)
            add(id);
    }
    explicit item_selection(const std::vector<item_id>& ids)
    {
        for (const item_id id : ids)
            add(id);
    }

    bool empty() const { return ids_.empty(); }
    std::size_t size() const { return ids_.size(); }
    bool contains(item_id id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    // The first selected; no item when none is.
    item_id first() const { return ids_.empty() ? item_id{} : ids_.front(); }
    const std::vector<item_id>& ids() const { return ids_; }
    std::vector<item_id>::const_iterator begin() const { return ids_.begin(); }
    std::vector<item_id>::const_iterator end() const { return ids_.end(); }

    // Adds the id at the end unless it is there already; no item is never added.
    void add(item_id id)
    {
        if (id && !contains(id))
            ids_.push_back(id);
    }
    void remove(item_id id) { ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end()); }
    // Shift+click and Ctrl+click: in if it was out, out if it was in.
    void toggle(item_id id)
    {
        if (contains(id))
            remove(id);
        else
            add(id);
    }
    void clear() { ids_.clear(); }
    // Keeps the ids `keep` says are kept, in their order.
    template <class predicate>
    void keep_if(predicate keep)
    {
        ids_.erase(std::remove_if(ids_.begin(), ids_.end(), [&](item_id id) { return !keep(id); }), ids_.end());
    }

    bool operator==(const item_selection& other) const { return ids_ == other.ids_; }
    bool operator!=(const item_selection& other) const { return ids_ != other.ids_; }

private:
    std::vector<item_id> ids_;
};

} // namespace quorvel

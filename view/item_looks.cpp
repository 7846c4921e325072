/*
 * Boils each item of a board down to a record of what its pixels depend on, then compares two
 * lists of such records to find the board rectangles to draw again. The records are taken in
 * drawing order, so an index into the list is a drawing position. Block and pixel pointers are
 * only compared by address, and a comparison never follows them. An item that differs contributes
 * its old bounds as well as its new ones, since what it uncovers needs drawing too.
 */
#include "view/item_looks.h"

#include <algorithm>
#include <unordered_map>

#include "board/board_document.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "imaging/gfont.h"
#include "imaging/text_rasterizer.h"

namespace quorvel {

namespace {

item_look look_of(item_id id, const image_block& block)
{
    item_look look;
    look.id = id;
    look.kind = item_kind::picture;
    look.picture = &block;
    look.picture_settings = block.settings();
    // Only the address is kept, so pixels rewritten in place at the same address would compare as
    // unchanged.
    look.picture_pixels = block.picture().words();
    // The cache is a memo of the picture resampled to its size: those two say what it draws.
    look.cache_pixels = block.cache().source().words();
    look.cache_width = block.cache().width();
    look.cache_height = block.cache().height();
    // Drawn from (left, top) at the placement's size, from the cache or stretched.
    look.bounds = {block.left(), block.top(), std::int64_t(block.left()) + block.width(),
                   std::int64_t(block.top()) + block.height()};
    look.frame = {block.left(), block.top(), block.right(), block.bottom()};
    // Its grey box takes in the right and bottom edges too.
    if (block.placeholder())
        look.bounds = {std::min(block.left(), block.right()), std::min(block.top(), block.bottom()),
                       std::int64_t(std::max(block.left(), block.right())) + 1,
                       std::int64_t(std::max(block.top(), block.bottom())) + 1};
    return look;
}

item_look look_of(item_id id, const text_block& block)
{
    item_look look;
    look.id = id;
    look.kind = item_kind::caption;
    look.caption = &block;
    look.caption_settings = block.settings();
    // The frame follows the measured text box, while the bounds below follow the inked pixels, so
    // the two can differ.
    const text_extent box = block.measure();
    look.frame = {block.x, block.y, std::int64_t(block.x) + box.right, std::int64_t(block.y) + box.bottom};
    // Without a font or any ink the bounds keep their default value.
    if (block.font) {
        const ink_box ink = inked_box(block.text, block.font->size_near(block.font_size));
        if (ink.right > ink.left) {
            // The shadow lies 2 pixels right and down.
            const std::int64_t shadow = block.shadow != 0 ? 2 : 0;
            // With x 100, ink from 3 to 40 and a shadow, the bounds run from 103 to 142.
            look.bounds = {block.x + ink.left, block.y + ink.top, block.x + ink.right + shadow,
                           block.y + ink.bottom + shadow};
        }
    }
    return look;
}

// Positions in `order` that keep their relative order: the longest increasing run of
// them. Everything else was restacked.
std::vector<bool> kept_in_order(const std::vector<std::size_t>& order)
{
    // Entry n is the position whose value is the smallest found so far to end an increasing run of
    // n + 1 values. The values behind the entries therefore increase, which the binary search
    // relies on.
    std::vector<std::size_t> tails;  // positions into `order`
    std::vector<std::ptrdiff_t> parent(order.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), order[i],
                                         [&](std::size_t t, std::size_t value) { return order[t] < value; });
        // Links to the end of the run one shorter, so the whole run can be followed back later.
        if (at != tails.begin())
            parent[i] = std::ptrdiff_t(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(order.size(), false);
    // Walks the longest run backwards from its last member; an empty order starts at -1 and marks
    // nothing.
    for (std::ptrdiff_t i = tails.empty() ? -1 : std::ptrdiff_t(tails.back()); i >= 0; i = parent[std::size_t(i)])
        kept[std::size_t(i)] = true;
    return kept;
}

} // namespace

bool item_look::draws_like(const item_look& other) const
{
    // The same id may hold another version of its block (a picture read from another file).
    if (id != other.id || kind != other.kind || block() != other.block() || bounds != other.bounds)
        return false;
    // The settings include visibility, so showing or hiding a picture counts as a change.
    if (kind == item_kind::picture)
        return picture_settings == other.picture_settings && picture_pixels == other.picture_pixels
            && cache_pixels == other.cache_pixels && cache_width == other.cache_width
            && cache_height == other.cache_height;
    return caption_settings == other.caption_settings;
}

std::vector<item_look> look_at(const board_document& board)
{
    std::vector<item_look> looks;
    looks.reserve(board.image_blocks->size() + board.text_blocks->size());
    for (std::size_t i = 0; i < board.image_blocks->size(); ++i)
        looks.push_back(look_of(board.image_blocks->id_at(i), *board.image_blocks->blocks()[i]));
    for (std::size_t i = 0; i < board.text_blocks->size(); ++i)
        looks.push_back(look_of(board.text_blocks->id_at(i), *board.text_blocks->blocks()[i]));
    return looks;
}

look_changes compare_looks(const std::vector<item_look>& before, const std::vector<item_look>& after)
{
    look_changes changes;
    // Hidden looks add nothing, so an item just shown adds only its new bounds and one just hidden
    // only its old ones.
    auto touch = [&](const item_look& look) {
        if (look.visible() && !look.bounds.empty())
            changes.dirty.push_back(look.bounds);
    };

    bool same_order = before.size() == after.size();
    for (std::size_t i = 0; same_order && i < before.size(); ++i)
        same_order = before[i].id == after[i].id;
    if (same_order) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (before[i].draws_like(after[i]))
                continue;
            // A hidden item whose settings changed is counted as well, so only_item can be set
            // while dirty stays empty.
            ++changed;
            changes.only_item = i;
            touch(before[i]);
            touch(after[i]);
        }
        // The loop leaves the last changed position here, which is meaningful only when it was the
        // sole one.
        if (changed != 1)
            changes.only_item = look_changes::no_item;
        return changes;
    }

    std::unordered_map<item_id, std::size_t> earlier;
    for (std::size_t i = 0; i < before.size(); ++i)
        earlier.emplace(before[i].id, i);
    std::vector<std::size_t> common_after, common_before;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto found = earlier.find(after[i].id);
        if (found == earlier.end()) {
            touch(after[i]);
            continue;
        }
        common_after.push_back(i);
        common_before.push_back(found->second);
        // What remains in the map after the loop are the items that are gone.
        earlier.erase(found);
    }
    for (const auto& [id, i] : earlier)
        touch(before[i]);
    // Going from A B C to C A B gives old positions 2, 0, 1: A and B keep their order and only C
    // is touched. Two items that swapped order can't both be kept, so wherever they overlap, the
    // bounds of a touched one cover it.
    const std::vector<bool> kept = kept_in_order(common_before);
    for (std::size_t k = 0; k < common_after.size(); ++k) {
        const item_look& old_look = before[common_before[k]];
        const item_look& new_look = after[common_after[k]];
        if (kept[k] && old_look.draws_like(new_look))
            continue;
        touch(old_look);
        touch(new_look);
    }
    return changes;
}

} // namespace quorvel

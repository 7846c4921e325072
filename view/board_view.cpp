/*
 * Brings the screen picture of a board up to date while redrawing little. update() compares the
 * items with those of the last call, composes changed and stale parts into raster_, scales the
 * damaged areas to the screen and draws the selection marks on top, so the raster itself stays
 * free of marks. A second raster, below_, keeps the board beneath the one item that is being
 * changed. When the visible board exceeds whole_limit, stream() composes it in bands and nothing
 * is kept. The members remembered from the last call decide what may be reused.
 */
#include "view/board_view.h"

#include <algorithm>
#include <cstring>

#include "board/board_document.h"
#include "board/item_selection.h"
#include "elements/image_block_list.h"
#include "elements/placeholder_box.h"
#include "elements/text_block_list.h"
#include "view/view_scaler.h"

namespace quorvel {

namespace {

// The parts of `r` outside `keep`: at most four rectangles.
std::vector<view_rect> outside(const view_rect& r, const view_rect& keep)
{
    const view_rect inner = intersection(r, keep);
    if (inner.empty())
        return {r};
    std::vector<view_rect> parts;
    auto add = [&](const view_rect& part) {
        if (!part.empty())
            parts.push_back(part);
    };
    // Full-width strips above and below, then the sides within the rows between, so the parts
    // never overlap. A 10 by 10 square without columns and rows 3 to 6 gives 30 + 40 + 9 + 12 = 91
    // pixels.
    add({r.left, r.top, r.right, inner.top});
    add({r.left, inner.bottom, r.right, r.bottom});
    add({r.left, inner.top, inner.left, inner.bottom});
    add({inner.right, inner.top, r.right, inner.bottom});
    return parts;
}

// Overlapping rectangles become one where that adds no more than it saves.
void merge(std::vector<view_rect>& rects)
{
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const view_rect& r) { return r.empty(); }),
                rects.end());
    // Starts over after each merge, since the larger rectangle may now join one that was passed
    // before. Each merge removes a rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const view_rect both = bounding(rects[i], rects[j]);
                // Two 10 by 10 squares shifted by 2 columns span 120 pixels against 200 and are
                // joined; shifted by 5 both ways they span 225 and stay apart, so the result may
                // still overlap.
                if (both.area() > rects[i].area() + rects[j].area())
                    continue;
                rects[i] = both;
                rects.erase(rects.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
}

// The tiles of the raster that hold `r`, as board pixels.
view_rect tile_aligned(const view_rect& r, const view_rect& region)
{
    if (r.empty())
        return {};
    const std::int64_t t = board_raster::tile;
    // Rounds outwards on the raster's own grid, which starts at the region's corner: with that at
    // 100, a left edge of 140 moves to 100 + 40 / 32 * 32 = 132. `r` must lie inside the region,
    // as division would round negative distances the wrong way.
    const view_rect grown{region.left + (r.left - region.left) / t * t, region.top + (r.top - region.top) / t * t,
                          region.left + (r.right - region.left + t - 1) / t * t,
                          region.top + (r.bottom - region.top + t - 1) / t * t};
    return intersection(grown, region);
}

// Strides and width count pixels of 4 bytes. The two areas must not overlap, since memcpy is used.
void copy_rows(const std::uint32_t* from, std::size_t from_stride, std::uint32_t* to, std::size_t to_stride,
               std::size_t width, std::size_t height)
{
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(to + y * to_stride, from + y * from_stride, width * 4);
}

} // namespace

// Makes the next update() treat the board as new and redraw the whole screen.
void board_view::forget()
{
    board_known_ = false;
    screen_known_ = false;
    looks_.clear();
    raster_.reset({});
    drop_below();
}

// Gives up the board beneath the changing item, and with it what draw_over() keeps in kept_ for
// that item.
void board_view::drop_below()
{
    below_.reset({});
    below_item_ = {};
    below_position_ = 0;
    kept_.clear();
}

// Chooses the part of the board the raster covers and keeps the present one where possible, since
// a reset makes everything stale. False means that even the visible part is over the limit, and
// the caller has to stream.
bool board_view::place_region(const view_geometry& g)
{
    const view_rect whole{0, 0, board_w_, board_h_};
    if (whole.area() <= whole_limit) {
        if (raster_.region() != whole)
            raster_.reset(whole);
        return true;
    }
    const view_rect visible = g.visible_board();
    // While the view stays within the region held, scrolling costs no reset.
    if (!raster_.region().empty() && raster_.holds(visible))
        return true;
    if (visible.area() > whole_limit)
        return false;
    // Room to scroll a view's width and height either way before composing anew.
    view_rect wanted = intersection(
        {visible.left - visible.width(), visible.top - visible.height(), visible.right + visible.width(),
         visible.bottom + visible.height()},
        whole);
    // The margins make the area up to nine times the visible one: a view of 1000 by 800 asks for
    // 3000 by 2400. If that is too much, the raster holds just the view.
    if (wanted.area() > whole_limit)
        wanted = visible;
    raster_.reset(wanted);
    // The board below was composed for the old region and no longer matches.
    drop_below();
    return true;
}

namespace {

// A picture whose file was not found shows where it lies, in its place in the stacking order.
void draw_placeholder(const image_block& block, pixel_surface& target, std::int64_t left, std::int64_t top)
{
    placeholder_box::draw(target, std::int64_t(block.left()) - left, std::int64_t(block.top()) - top,
                          std::int64_t(block.right()) - left, std::int64_t(block.bottom()) - top);
}

} // namespace

void board_view::draw_items(std::size_t from, pixel_surface& target, const view_rect& r) const
{
    draw_items(from, looks_.size(), target, r.left, r.top, r);
}

// Draws the items from `from` up to but not including `to`, lowest first, so later ones cover
// earlier ones. `left` and `top` are the board position of the target's first pixel; `r` only
// selects which items are drawn and does not clip them.
void board_view::draw_items(std::size_t from, std::size_t to, pixel_surface& target, std::int64_t left,
                            std::int64_t top, const view_rect& r) const
{
    const auto xoff = std::int32_t(left), yoff = std::int32_t(top);
    for (std::size_t i = from; i < to && i < looks_.size(); ++i) {
        const item_look& look = looks_[i];
        if (!look.visible() || intersection(look.bounds, r).empty())
            continue;
        if (look.picture && look.picture->placeholder())
            draw_placeholder(*look.picture, target, left, top);
        else if (look.picture)
            look.picture->draw(target, xoff, yoff);
        else
            look.caption->draw(target, xoff, yoff);
    }
}

// Widens `r` sideways until every visible item from `from` up that meets it lies within its
// columns. Top and bottom stay as they are, because the surface it is used for clips rows but not
// these columns.
view_rect board_view::above_closure(std::size_t from, const view_rect& r) const
{
    view_rect whole = r;
    // Widening can reach further items, so the pass repeats until nothing grows: columns 10 to 20
    // meet an item at 15 to 40, and the result then meets one at 35 to 60, giving 10 to 60.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = from; i < looks_.size(); ++i) {
            const item_look& look = looks_[i];
            if (!look.visible() || intersection(look.bounds, whole).empty()
                || (look.bounds.left >= whole.left && look.bounds.right <= whole.right))
                continue;
            whole.left = std::min(whole.left, look.bounds.left);
            whole.right = std::max(whole.right, look.bounds.right);
            grew = true;
        }
    }
    return intersection(whole, raster_.region());
}

// Brings the board made of the items below `position` up to date within `r`, composing stale tiles
// only. False when `r` is not inside the region, and the caller then has to draw from the
// background.
bool board_view::keep_below(const board_document& board, std::size_t position, const view_rect& r)
{
    if (below_.region() != raster_.region())
        below_.reset(raster_.region());
    if (!below_.holds(r))
        return false;
    std::vector<std::uint32_t> words;
    for (const view_rect& stale : below_.stale_in(r)) {
        // Each stale rectangle gets a buffer of exactly its size, so items reaching past it are
        // clipped and neighbouring tiles stay intact.
        words.assign(std::size_t(stale.area()), board.background);
        pixel_surface target{words.data(), std::int32_t(stale.width()), std::int32_t(stale.height())};
        draw_items(0, position, target, stale.left, stale.top, stale);
        copy_rows(words.data(), std::size_t(stale.width()), below_.at(stale.left, stale.top),
                  std::size_t(below_.stride()), std::size_t(stale.width()), std::size_t(stale.height()));
        below_.mark_current(stale);
    }
    return true;
}

// Redraws `r` in the raster, over the kept board below where there is one and otherwise from the
// background colour up. It does not mark tiles as current; that is left to update().
void board_view::compose(const board_document& board, const view_rect& r)
{
    if (r.empty())
        return;
    if (below_item_) {
        // Straight into the raster's rows, which lie next to each other in memory: the
        // board below copied in and the items from the kept one up drawn over it. The
        // rows clip what is drawn above and below; every item drawn lies across wholly
        // inside the columns copied, so the rest of those rows is left as it was.
        const view_rect whole = above_closure(below_position_, r);
        // Widened to more than twice the area, the copying is taken to cost more than it saves.
        // That test stands first, so the board below is not composed for nothing.
        if (whole.area() <= 2 * r.area() && keep_below(board, below_position_, whole)) {
            const view_rect& region = raster_.region();
            // The surface spans the full region width because its width is also the distance
            // between its rows.
            pixel_surface rows{raster_.at(region.left, whole.top), std::int32_t(region.width()),
                               std::int32_t(whole.height())};
            // A picture is mixed straight from the board below into the rows; what it did not
            // cover is copied.
            const pixel_surface beneath{below_.at(region.left, whole.top), rows.width, rows.height};
            const item_look& moving = looks_[below_position_];
            view_rect drawn;
            if (moving.picture && moving.visible() && !intersection(moving.bounds, whole).empty()) {
                const pixel_area written = moving.picture->draw_over(rows, beneath, std::int32_t(region.left),
                                                                     std::int32_t(whole.top), &kept_);
                // The written area comes back relative to the surface; it is moved to board
                // coordinates and cut to what was asked for.
                drawn = intersection({region.left + written.x0, whole.top + written.y0, region.left + written.x1,
                                      whole.top + written.y1},
                                     whole);
            }
            for (const view_rect& part : outside(whole, drawn))
                copy_rows(below_.at(part.left, part.top), std::size_t(below_.stride()), raster_.at(part.left, part.top),
                          std::size_t(raster_.stride()), std::size_t(part.width()), std::size_t(part.height()));
            // When the picture was already mixed in above, drawing starts with the item after it,
            // or it would be blended twice. Otherwise, as for text, the item itself is drawn here.
            draw_items(below_position_ + (drawn.empty() ? 0 : 1), looks_.size(), rows, region.left, whole.top,
                       whole);
            return;
        }
    }
    // Rows as wide as the raster lie next to each other, so they are composed in place; a
    // narrower rectangle goes through the scratch, which clips what is drawn across it.
    const view_rect& region = raster_.region();
    const bool whole_rows = r.left == region.left && r.right == region.right;
    // The old contents do not matter: every pixel is either copied from the board below or filled
    // with the background before items are drawn.
    if (!whole_rows)
        scratch_.resize(std::size_t(r.area()));
    std::uint32_t* const words = whole_rows ? raster_.at(r.left, r.top) : scratch_.data();
    const std::size_t area = std::size_t(r.area());
    pixel_surface target{words, std::int32_t(r.width()), std::int32_t(r.height())};
    std::size_t from = 0;
    // With the board below in place, only the items from the kept position up remain to be drawn.
    if (below_item_ && keep_below(board, below_position_, r)) {
        copy_rows(below_.at(r.left, r.top), std::size_t(below_.stride()), words, std::size_t(r.width()),
                  std::size_t(r.width()), std::size_t(r.height()));
        from = below_position_;
    } else {
        std::fill_n(words, area, board.background);
    }
    draw_items(from, target, r);
    if (!whole_rows)
        copy_rows(words, std::size_t(r.width()), raster_.at(r.left, r.top), std::size_t(raster_.stride()),
                  std::size_t(r.width()), std::size_t(r.height()));
}

void board_view::stream(const board_document& board, const view_geometry& g, pixel_surface& screen)
{
    // Bands of screen rows whose board area stays within the limit.
    const zoom_ratio z = g.zoom();
    // At least 1, so a view that shows no board does not divide by zero.
    const std::int64_t across = std::max<std::int64_t>(1, g.visible_board().width());
    const std::int64_t board_rows = std::max<std::int64_t>(1, whole_limit / across);
    // Turns board rows into screen rows. Were the limit 1,000,000 pixels and the view 2000 across,
    // 500 board rows would fit, and at 1 screen pixel for 2 board pixels a band would be 500 * 1 /
    // 2 - 1 = 249 rows. At least 1 keeps the loop moving.
    const std::int64_t band = std::max<std::int64_t>(1, board_rows * z.screen / z.board - 1);
    for (std::int64_t y = 0; y < screen.height; y += band) {
        const view_rect dest{0, y, screen.width, std::min<std::int64_t>(screen.height, y + band)};
        // The board pixels this band needs; when there are none, the source stays empty.
        const view_rect area = footprint(g, dest);
        board_pixels source;
        if (!area.empty()) {
            scratch_.assign(std::size_t(area.area()), board.background);
            pixel_surface target{scratch_.data(), std::int32_t(area.width()), std::int32_t(area.height())};
            draw_items(0, target, area);
            source = {scratch_.data(), std::int32_t(area.width()), std::int32_t(area.height()), area.left, area.top};
        }
        scale_view(g, source, screen, dest, surround);
    }
}

// Reads looks_, so it has to run after update() has stored the new ones. A selected id without a
// look gets no frame.
screen_marks board_view::marks_of(const item_selection& selection, const view_geometry& g) const
{
    screen_marks marks;
    for (const item_id id : selection) {
        const auto look = std::find_if(looks_.begin(), looks_.end(), [id](const item_look& l) { return l.id == id; });
        if (look == looks_.end())
            continue;
        // Handles only when one picture alone is selected: a resize is of one picture.
        marks.frames.push_back(
            marks_for(g, look->frame, selection.size() == 1 && look->kind == item_kind::picture));
    }
    return marks;
}

std::vector<view_rect> board_view::update(const board_document& board, const item_selection& selection,
                                          const view_geometry& g, pixel_surface& screen, const view_rect* band)
{
    if (!screen.pixels || screen.width <= 0 || screen.height <= 0)
        return {};
    const view_rect whole_screen{0, 0, screen.width, screen.height};
    if (board.board_width <= 0 || board.board_height <= 0) {
        // A board of no pixels shows only the surround.
        std::fill_n(screen.pixels, std::size_t(screen.width) * std::size_t(screen.height), surround);
        // Nothing remembered fits a board without pixels, so the next real one starts afresh.
        forget();
        return {whole_screen};
    }
    std::vector<item_look> now = look_at(board);
    look_changes changes;
    // A new size or background affects every pixel, so all is reset and `changes` stays empty; the
    // stale tiles then bring the composing about.
    if (!board_known_ || board.board_width != board_w_ || board.board_height != board_h_
        || board.background != background_) {
        board_known_ = true;
        board_w_ = board.board_width;
        board_h_ = board.board_height;
        background_ = board.background;
        raster_.reset({});
        drop_below();
        screen_known_ = false;
    } else {
        // Has to compare before the new looks replace the old ones.
        changes = compare_looks(looks_, now);
    }
    looks_ = std::move(now);

    // Partial redrawing relies on the buffer still holding the last picture. Another buffer, size
    // or view means that the whole screen is scaled again.
    const bool screen_same = screen_known_ && g == shown_ && screen.pixels == screen_pixels_
                          && screen.width == screen_w_ && screen.height == screen_h_;
    shown_ = g;
    screen_pixels_ = screen.pixels;
    screen_w_ = screen.width;
    screen_h_ = screen.height;
    screen_known_ = true;
    // Kept for finding out below which frames and handles have to vanish or appear.
    const screen_marks marks_before = marks_;
    marks_ = marks_of(selection, g);
    if (band) {
        marks_.band_shown = true;
        // The band arrives in board coordinates and is drawn in screen coordinates.
        marks_.band = {g.screen_x(band->left), g.screen_y(band->top), g.screen_x(band->right),
                       g.screen_y(band->bottom)};
    }

    if (!place_region(g)) {
        // The rasters would miss the changes made while streaming, so they are emptied rather than
        // reused later.
        drop_below();
        raster_.reset({});
        stream(board, g, screen);
        draw_marks(screen, marks_);
        return {whole_screen};
    }

    // The board beneath the one item that keeps changing is kept while it is selected.
    if (changes.only_item != look_changes::no_item) {
        // only_item is a position in the new looks. The id is what is remembered, so a repeated
        // change of the same item keeps the board beneath it.
        const item_id item = looks_[changes.only_item].id;
        if (item != below_item_) {
            drop_below();
            below_item_ = item;
            below_position_ = changes.only_item;
        }
    } else if (!changes.dirty.empty()) {
        // Several items changed at once, so the board below may itself be out of date. Without any
        // change it is kept.
        drop_below();
    }
    if (below_item_ && !selection.contains(below_item_))
        drop_below();

    // What changed in view is composed now; the rest when it comes into view.
    const view_rect visible = g.visible_board();
    // Whole tiles, because invalidate() works on whole tiles: cut at the view's edge, the part
    // left for later would make a tile stale again that was just composed.
    const view_rect near = tile_aligned(visible, raster_.region());
    std::vector<view_rect> damage;
    // An item's old and new place mostly overlap: composed once.
    std::vector<view_rect> dirty_kept;
    for (const view_rect& dirty : changes.dirty)
        dirty_kept.push_back(intersection(dirty, raster_.region()));
    merge(dirty_kept);
    for (const view_rect& kept : dirty_kept) {
        compose(board, intersection(kept, near));
        for (const view_rect& later : outside(kept, near))
            raster_.invalidate(later);
        // Damage is collected only when the last picture is still on the screen; otherwise
        // everything is scaled below anyway.
        if (screen_same)
            damage.push_back(g.screen_of(intersection(kept, visible)));
    }
    // Catches what the changes do not name: tiles never composed, scrolled into view, or changed
    // while out of sight.
    for (const view_rect& stale : raster_.stale_in(visible)) {
        compose(board, stale);
        raster_.mark_current(stale);
    }

    if (!screen_same) {
        scale_view(g, raster_.pixels(), screen, whole_screen, surround);
        draw_marks(screen, marks_);
        return {whole_screen};
    }
    // The areas of the old and the new marks are both scaled again; the raster holds no marks, so
    // that is what wipes the old ones.
    if (marks_ != marks_before)
        for (const view_rect& area : changed_marks_area(marks_before, marks_))
            damage.push_back(intersection(area, whole_screen));
    merge(damage);
    for (const view_rect& area : damage)
        scale_view(g, raster_.pixels(), screen, area, surround);
    // Scaling has overwritten the marks within the damaged areas, so they are drawn once more at
    // the end.
    if (!damage.empty())
        draw_marks(screen, marks_);
    // The screen rectangles that changed, for the caller to show; empty when the picture stayed
    // the same.
    return damage;
}

} // namespace quorvel

/*
 * Places, draws and hit-tests the overlay that frames selected items on the screen. A board
 * rectangle becomes screen coordinates once, in marks_for, and drawing, area and hit tests then
 * work from that stored frame. A repaint can be narrowed by comparing two sets of marks: the
 * rectangles returned cover both the old and the new place of whatever differs. These rectangles
 * are not clipped to the surface; only the drawing is.
 */
#include "view/selection_marks.h"

#include <algorithm>
#include <cstdlib>

#include "elements/handle_at_edges.h"
#include "elements/selection_frame.h"

namespace quorvel {

namespace {

// The outer ring lies 4 pixels out, the handles reach half their size.
constexpr std::int64_t reach = std::max<std::int64_t>(4, handle_size / 2);

void fill(pixel_surface& s, const view_rect& r, std::uint32_t colour)
{
    // With no overlap the intersection is all zeros, so the loop writes nothing; otherwise a row
    // never starts before or runs past the surface.
    const view_rect c = intersection(r, {0, 0, s.width, s.height});
    for (std::int64_t y = c.top; y < c.bottom; ++y)
        std::fill_n(s.pixels + y * s.width + c.left, c.width(), colour);
}

} // namespace

selection_marks marks_for(const view_geometry& g, const view_rect& board_frame, bool handles)
{
    selection_marks marks;
    marks.shown = true;
    marks.frame = {g.screen_x(board_frame.left), g.screen_y(board_frame.top), g.screen_x(board_frame.right),
                   g.screen_y(board_frame.bottom)};
    marks.handles = handles;
    return marks;
}

void draw_marks(pixel_surface& screen, const selection_marks& marks)
{
    if (!marks.shown || !screen.pixels)
        return;
    const view_rect& f = marks.frame;
    selection_frame::draw(screen, f.left, f.top, f.right, f.bottom);
    if (!marks.handles)
        return;
    const std::int64_t xs[] = {f.left, (f.left + f.right) / 2, f.right};
    const std::int64_t ys[] = {f.top, (f.top + f.bottom) / 2, f.bottom};
    const std::int64_t half = handle_size / 2;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1)
                continue;
            // An odd size centres exactly: for a corner at x = 100 the square is 97 up to but
            // excluding 104, so 7 pixels with 3 on each side.
            const view_rect square{xs[i] - half, ys[j] - half, xs[i] - half + handle_size, ys[j] - half + handle_size};
            fill(screen, square, selection_frame::inner_colour);
            // Shrinking by one pixel leaves a border of the inner colour around a 5 x 5 centre, so
            // this fill must come second.
            fill(screen, grown(square, -1), handle_fill);
        }
}

void draw_marks(pixel_surface& screen, const screen_marks& marks)
{
    for (const selection_marks& frame : marks.frames)
        draw_marks(screen, frame);
    if (marks.band_shown && screen.pixels) {
        const view_rect& b = marks.band;
        // The band's corners can come in either order, so they are sorted before drawing.
        selection_frame::draw(screen, std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                              std::max(b.top, b.bottom));
    }
}

std::vector<view_rect> changed_marks_area(const screen_marks& before, const screen_marks& after)
{
    std::vector<view_rect> areas;
    auto add = [&](const selection_marks& frame) {
        const std::vector<view_rect> parts = marks_area(frame);
        areas.insert(areas.end(), parts.begin(), parts.end());
    };
    // Frames pair up by index, so removing the first of three can make the later ones count as
    // changed too.
    const std::size_t most = std::max(before.frames.size(), after.frames.size());
    for (std::size_t i = 0; i < most; ++i) {
        const bool was = i < before.frames.size(), is = i < after.frames.size();
        if (was && is && before.frames[i] == after.frames[i])
            continue;
        if (was)
            add(before.frames[i]);
        if (is)
            add(after.frames[i]);
    }
    if (before.band_shown != after.band_shown || (after.band_shown && before.band != after.band)) {
        for (const screen_marks* marks : {&before, &after})
            if (marks->band_shown) {
                // The band is measured as a frame without handles, which gives it the same sorting
                // and margin.
                selection_marks band;
                band.shown = true;
                band.frame = marks->band;
                add(band);
            }
    }
    return areas;
}

std::vector<view_rect> marks_area(const selection_marks& marks)
{
    if (!marks.shown)
        return {};
    const view_rect& f = marks.frame;
    const std::int64_t l = std::min(f.left, f.right), r = std::max(f.left, f.right);
    const std::int64_t t = std::min(f.top, f.bottom), b = std::max(f.top, f.bottom);
    const view_rect whole{l - reach, t - reach, r + reach + 1, b + reach + 1};
    // A small frame is one rectangle; a large one four strips along its sides.
    if (whole.width() <= 6 * reach || whole.height() <= 6 * reach)
        return {whole};
    // Each strip is 2 * reach + 1 = 9 pixels thick, enough for the rings and the 7-pixel handles.
    // The side strips start below the top one and end above the bottom one, so no pixel is listed
    // twice.
    return {{whole.left, whole.top, whole.right, t + reach + 1},
            {whole.left, b - reach, whole.right, whole.bottom},
            {whole.left, t + reach + 1, l + reach + 1, b - reach},
            {r - reach, t + reach + 1, whole.right, b - reach}};
}

block_handle handle_under(const selection_marks& marks, std::int64_t x, std::int64_t y)
{
    if (!marks.shown || !marks.handles)
        return block_handle::none;
    const view_rect& f = marks.frame;
    const bool across = f.left <= x && x <= f.right;
    const bool down = f.top <= y && y <= f.bottom;
    // On a narrow frame opposite edges can both match: with edges at 100 and 104, x = 102 is
    // within 5 of each. The choice is left to handle_at_edges.
    const bool on_left = std::llabs(x - f.left) <= resize_band && down;
    const bool on_right = std::llabs(x - f.right) <= resize_band && down;
    const bool on_top = std::llabs(y - f.top) <= resize_band && across;
    const bool on_bottom = std::llabs(y - f.bottom) <= resize_band && across;
    return handle_at_edges(on_left, on_right, on_top, on_bottom);
}

} // namespace quorvel

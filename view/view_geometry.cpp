#include "view/view_geometry.h"

#include <algorithm>

namespace quorvel {

namespace {

// One axis of zoom_about: the origin that keeps the board point under screen position
// `at` in place. `o` is the old origin, (p, q) and (np, nq) the old and new zooms.
std::int64_t origin_after_zoom(std::int64_t o, std::int32_t p, std::int32_t q, std::int32_t np, std::int32_t nq,
                               std::int64_t at)
{
    // The old sample point B = (2 (at + o) + 1) q / (2 p) lies in board pixel k.
    const std::int64_t twice = 2 * (at + o) + 1;
    const std::int64_t k = floor_div(twice * q, 2 * std::int64_t(p));
    // B in the new zoomed pixels; the pixel whose centre lies nearest it.
    const std::int64_t nearest = floor_div(twice * q * np, 2 * std::int64_t(p) * nq);
    // Zoomed pixels n whose centre still samples board pixel k; none when the new zoom
    // reduces so far that no centre falls on k.
    const std::int64_t low = ceil_div(2 * k * np - nq, 2 * std::int64_t(nq));
    const std::int64_t high = ceil_div(2 * (k + 1) * np - nq, 2 * std::int64_t(nq)) - 1;
    const std::int64_t n = low <= high ? std::clamp(nearest, low, high) : nearest;
    return n - at;
}

} // namespace

void view_geometry::set_board(std::int32_t width, std::int32_t height)
{
    board_w_ = std::max(width, 1);
    board_h_ = std::max(height, 1);
    limit();
}

void view_geometry::set_view(std::int32_t width, std::int32_t height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The centre's zoomed position, doubled so that odd sizes lose nothing.
    origin_x_ = floor_div(2 * origin_x_ + view_w_ - width, 2);
    origin_y_ = floor_div(2 * origin_y_ + view_h_ - height, 2);
    view_w_ = width;
    view_h_ = height;
    limit();
}

std::int64_t view_geometry::zoomed_width() const
{
    return ceil_div(std::int64_t(board_w_) * zoom_.screen, zoom_.board);
}

std::int64_t view_geometry::zoomed_height() const
{
    return ceil_div(std::int64_t(board_h_) * zoom_.screen, zoom_.board);
}

std::int64_t view_geometry::board_x(std::int64_t screen) const
{
    return floor_div((2 * (screen + origin_x_) + 1) * zoom_.board, 2 * std::int64_t(zoom_.screen));
}

std::int64_t view_geometry::board_y(std::int64_t screen) const
{
    return floor_div((2 * (screen + origin_y_) + 1) * zoom_.board, 2 * std::int64_t(zoom_.screen));
}

std::int64_t view_geometry::screen_x(std::int64_t board) const
{
    return floor_div(board * zoom_.screen, zoom_.board) - origin_x_;
}

std::int64_t view_geometry::screen_y(std::int64_t board) const
{
    return floor_div(board * zoom_.screen, zoom_.board) - origin_y_;
}

view_rect view_geometry::visible_board() const
{
    const std::int64_t p = zoom_.screen, q = zoom_.board;
    const view_rect shown{floor_div(origin_x_ * q, p), floor_div(origin_y_ * q, p),
                          ceil_div((origin_x_ + view_w_) * q, p), ceil_div((origin_y_ + view_h_) * q, p)};
    return intersection(shown, {0, 0, board_w_, board_h_});
}

view_rect view_geometry::screen_of(const view_rect& board) const
{
    if (board.empty())
        return {};
    const std::int64_t p = zoom_.screen, q = zoom_.board;
    const view_rect zoomed{floor_div(board.left * p, q), floor_div(board.top * p, q), ceil_div(board.right * p, q),
                           ceil_div(board.bottom * p, q)};
    const view_rect on_screen{zoomed.left - origin_x_, zoomed.top - origin_y_, zoomed.right - origin_x_,
                              zoomed.bottom - origin_y_};
    return intersection(on_screen, {0, 0, view_w_, view_h_});
}

void view_geometry::zoom_about(zoom_ratio zoom, std::int64_t x, std::int64_t y)
{
    zoom = std::clamp(zoom, smallest_zoom, largest_zoom);
    origin_x_ = origin_after_zoom(origin_x_, zoom_.screen, zoom_.board, zoom.screen, zoom.board, x);
    origin_y_ = origin_after_zoom(origin_y_, zoom_.screen, zoom_.board, zoom.screen, zoom.board, y);
    zoom_ = zoom;
    limit();
}

void view_geometry::fit()
{
    zoom_ = fitting_zoom(board_w_, board_h_, view_w_, view_h_);
    // Centred on both axes: the limits centre what fits and clamp the rest.
    origin_x_ = (zoomed_width() - view_w_) / 2;
    origin_y_ = (zoomed_height() - view_h_) / 2;
    limit();
}

void view_geometry::show_first()
{
    zoom_ = first_zoom(board_w_, board_h_, view_w_, view_h_);
    origin_x_ = (zoomed_width() - view_w_) / 2;
    origin_y_ = (zoomed_height() - view_h_) / 2;
    limit();
}

scroll_bars scroll_bars_needed(std::int64_t zoomed_w, std::int64_t zoomed_h, std::int64_t client_w,
                               std::int64_t client_h, std::int64_t strip)
{
    scroll_bars bars{zoomed_w > client_w, zoomed_h > client_h};
    // One bar can make the other needed; then both are, and nothing changes after that.
    if (bars.across && !bars.down)
        bars.down = zoomed_h > client_h - strip;
    else if (bars.down && !bars.across)
        bars.across = zoomed_w > client_w - strip;
    return bars;
}

void view_geometry::scroll_by(std::int64_t dx, std::int64_t dy)
{
    scroll_to(origin_x_ + dx, origin_y_ + dy);
}

void view_geometry::scroll_to(std::int64_t x, std::int64_t y)
{
    origin_x_ = x;
    origin_y_ = y;
    limit();
}

std::int64_t view_geometry::axis_origin(std::int64_t origin, std::int64_t zoomed, std::int32_t view) const
{
    if (zoomed <= view)
        return -((view - zoomed) / 2);
    return std::clamp<std::int64_t>(origin, 0, zoomed - view);
}

void view_geometry::limit()
{
    origin_x_ = axis_origin(origin_x_, zoomed_width(), view_w_);
    origin_y_ = axis_origin(origin_y_, zoomed_height(), view_h_);
}

bool view_geometry::operator==(const view_geometry& other) const
{
    return board_w_ == other.board_w_ && board_h_ == other.board_h_ && view_w_ == other.view_w_
        && view_h_ == other.view_h_ && zoom_.screen == other.zoom_.screen && zoom_.board == other.zoom_.board
        && origin_x_ == other.origin_x_ && origin_y_ == other.origin_y_;
}

} // namespace quorvel

#pragma once
#include <cstdint>

#include "view/view_rect.h"
#include "view/zoom_ratio.h"

namespace quorvel {

// Where the board lies in a view of the canvas: the zoom and the scroll position, and
// every conversion between screen and board pixels. Positions on screen are measured
// in the zoomed board, whose pixel X is board pixels [X * board / screen,
// (X + 1) * board / screen) of the zoom; the view's left edge shows zoomed pixel
// `origin_x`. A zoomed board smaller than the view is centred (the origin goes negative).
class view_geometry {
public:
    // Sizes of at least one pixel are kept; the scroll position is limited afterwards.
    void set_board(std::int32_t width, std::int32_t height);
    // A new view size keeps the board point at the view's centre where it was.
    void set_view(std::int32_t width, std::int32_t height);

    std::int32_t board_width() const { return board_w_; }
    std::int32_t board_height() const { return board_h_; }
    std::int32_t view_width() const { return view_w_; }
    std::int32_t view_height() const { return view_h_; }
    zoom_ratio zoom() const { return zoom_; }
    std::int64_t origin_x() const { return origin_x_; }
    std::int64_t origin_y() const { return origin_y_; }

    // The zoomed board's size: every zoomed pixel that shows some of the board.
    std::int64_t zoomed_width() const;
    std::int64_t zoomed_height() const;

    // The board pixel under a screen pixel (the one its centre falls on); may lie off the board.
    std::int64_t board_x(std::int64_t screen_x) const;
    std::int64_t board_y(std::int64_t screen_y) const;
    // The screen column or row where a board column or row (or a board edge) begins.
    std::int64_t screen_x(std::int64_t board_x) const;
    std::int64_t screen_y(std::int64_t board_y) const;
    // The board pixels the view shows some of, within the board.
    view_rect visible_board() const;
    // The screen pixels, within the view, that show some of a board rectangle.
    view_rect screen_of(const view_rect& board) const;

    // Changes the zoom keeping the board point under the screen point where it is
    // (as near as the new zoom's pixels allow), within the scroll limits.
    void zoom_about(zoom_ratio zoom, std::int64_t screen_x, std::int64_t screen_y);
    // The whole board in view, centred.
    void fit();
    // As a board is first shown: at 100 % when it fits, else fitted; centred.
    void show_first();
    // Moves the view by screen pixels; `scroll_to` puts the view's left edge on zoomed pixel x.
    void scroll_by(std::int64_t dx, std::int64_t dy);
    void scroll_to(std::int64_t x, std::int64_t y);

    // The largest origin on an axis; 0 or less when the zoomed board fits.
    std::int64_t last_origin_x() const { return zoomed_width() - view_w_; }
    std::int64_t last_origin_y() const { return zoomed_height() - view_h_; }

    bool operator==(const view_geometry& other) const;
    bool operator!=(const view_geometry& other) const { return !(*this == other); }

private:
    // Keeps the origins within the scroll limits, or centred where the board fits.
    void limit();
    std::int64_t axis_origin(std::int64_t origin, std::int64_t zoomed, std::int32_t view) const;

    std::int32_t board_w_ = 1;
    std::int32_t board_h_ = 1;
    std::int32_t view_w_ = 1;
    std::int32_t view_h_ = 1;
    zoom_ratio zoom_{1, 1};
    std::int64_t origin_x_ = 0;
    std::int64_t origin_y_ = 0;
};

// The scroll bars a client area of client_w x client_h needs to show a zoomed board of
// zoomed_w x zoomed_h: one for each axis the board does not fit, counting the strip of
// `strip` pixels the other bar takes from it.
struct scroll_bars {
    bool across = false;  // along the bottom, for scrolling sideways
    bool down = false;    // along the right side
    bool operator==(const scroll_bars& other) const { return across == other.across && down == other.down; }
    bool operator!=(const scroll_bars& other) const { return !(*this == other); }
};
scroll_bars scroll_bars_needed(std::int64_t zoomed_w, std::int64_t zoomed_h, std::int64_t client_w,
                               std::int64_t client_h, std::int64_t strip);

// Integer division rounding toward minus infinity, for positions left of or above the board.
inline std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
inline std::int64_t ceil_div(std::int64_t a, std::int64_t b)
{
    return -floor_div(-a, b);
}

} // namespace quorvel

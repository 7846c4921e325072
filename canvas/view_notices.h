#pragma once
#include <cstdint>

namespace quorvel {

// How the frame hears of the view, which is no change of the board: the zoom, the
// scroll position or the view's size changed, or the pointer moved over the board.
class view_notices {
public:
    virtual void view_changed() = 0;
    // `over` false: the pointer left the canvas. x and y are the board point under it.
    virtual void pointer_moved(bool over, std::int64_t x, std::int64_t y) = 0;

protected:
    ~view_notices() = default;
};

} // namespace quorvel

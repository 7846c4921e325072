#pragma once
#include <algorithm>
#include <cstdint>

namespace quorvel {

// A rectangle of board or screen pixels, right and bottom excluded. 64-bit, so an item
// far off the board can be measured without wrapping.
struct view_rect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
    std::int64_t area() const { return empty() ? 0 : width() * height(); }
    bool contains(const view_rect& other) const
    {
        return other.empty()
            || (left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom);
    }
    bool operator==(const view_rect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const view_rect& other) const { return !(*this == other); }
};

inline view_rect intersection(const view_rect& a, const view_rect& b)
{
    const view_rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return r.empty() ? view_rect{} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline view_rect bounding(const view_rect& a, const view_rect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline view_rect grown(const view_rect& r, std::int64_t by)
{
    return r.empty() ? r : view_rect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

} // namespace quorvel

// A block's place on the board as one comparable, printable value.
#pragma once
#include <cstdint>
#include <ostream>

#include "elements/image_block.h"

namespace quorvel::testing {

struct rectangle {
    std::int32_t left, top, right, bottom;
};

inline bool operator==(const rectangle& a, const rectangle& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const rectangle& r)
{
    return out << r.left << ".." << r.right << " x " << r.top << ".." << r.bottom;
}

inline rectangle rect_of(const image_block& b)
{
    return {b.left(), b.top(), b.right(), b.bottom()};
}

} // namespace quorvel::testing

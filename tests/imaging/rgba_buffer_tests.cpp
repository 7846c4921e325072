/*
 * Checks that pixels lie four bytes apart in unpadded rows, and that a size without pixels, or a
 * clear, empties the buffer.
 */
#include <gtest/gtest.h>

#include <utility>

#include "imaging/rgba_buffer.h"

namespace quorvel {
namespace {

TEST(rgba_buffer, allocate_and_clear)
{
    rgba_buffer buffer;
    EXPECT_TRUE(buffer.empty());
    buffer.allocate(3, 2);
    EXPECT_FALSE(buffer.empty());
    EXPECT_EQ(buffer.width, 3);
    EXPECT_EQ(buffer.height, 2);
    // Row 1 starts after 3 pixels, so (2, 1) is pixel 5, 20 bytes in.
    EXPECT_EQ(buffer.at(2, 1) - buffer.at(0, 0), 4 * (2 + 3));
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-2, 3}}) {
        buffer.allocate(w, h);
        EXPECT_TRUE(buffer.empty());
        EXPECT_EQ(buffer.width, 0);
        EXPECT_EQ(buffer.height, 0);
    }
    buffer.allocate(1, 1);
    buffer.clear();
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.width, 0);
}

} // namespace
} // namespace quorvel

/*
 * Checks the text size and transparency tables in both directions, from index to value and back,
 * where a value outside the table gives -1.
 */
#include <gtest/gtest.h>

#include "board/step_tables.h"

namespace quorvel {
namespace {

TEST(step_tables, text_sizes_by_index_and_back)
{
    const std::int32_t sizes[] = {8, 10, 12, 14, 18, 24, 28, 36, 48, 72};
    for (int i = 0; i < step_count; ++i) {
        EXPECT_EQ(text_size_at(i), sizes[i]);
        EXPECT_EQ(text_size_index(sizes[i]), i);
    }
    EXPECT_EQ(text_size_index(16), -1);
    EXPECT_EQ(text_size_index(0), -1);
}

TEST(step_tables, transparency_index_matches_within_a_ten_thousandth)
{
    // 0.99995 is 0.00005 from 1.0 and so gets index 9, while 0.35 lies midway between two entries
    // and gets -1.
    struct { float value; int index; } cases[] = {
        {0.1f, 0}, {0.30001f, 2}, {0.35f, -1}, {1.0f, 9}, {0.0f, -1}, {0.99995f, 9}, {1.5f, -1},
    };
    for (auto c : cases)
        EXPECT_EQ(transparency_index(c.value), c.index) << c.value;
    EXPECT_FLOAT_EQ(transparency_at(4), 0.5f);
}

} // namespace
} // namespace quorvel

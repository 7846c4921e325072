/*
 * Checks how a turn of the wheel moves through a list of steps, first on bare indexes and then on
 * text sizes and transparencies. The sign of the rotation picks the direction, and both ends hold.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "board/wheel_steps.h"

namespace quorvel {
namespace {

TEST(wheel_step, moves_one_step_and_stops_at_both_ends)
{
    // The amount turned does not matter: 360 moves 3 to 4, and -1 moves 3 to 2. Index -1 stands
    // for a value outside the list, which enters at 0 going up and stays put going down.
    const struct {
        int index, rotation, last, expected;
    } cases[] = {
        {4, 120, 6, 5},  {4, -120, 6, 3}, {6, 120, 6, 6},  {6, -120, 6, 5}, {0, -120, 6, 0},
        {0, 120, 6, 1},  {8, 120, 8, 8},  {7, 120, 8, 8},  {5, 0, 8, 5},    {3, 360, 8, 4},
        {3, -1, 8, 2},   {-1, 120, 9, 0}, {-1, -120, 9, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, wheel_step(c.index, c.rotation, c.last))
            << c.index << " turned " << c.rotation << " up to " << c.last;
}

TEST(wheel_text_size, steps_through_the_ten_sizes)
{
    // 16 is not in the list, so a turn up gives the first size, 8, and a turn down keeps 16.
    const struct {
        std::int32_t size;
        int rotation;
        std::int32_t expected;
    } cases[] = {
        {8, 120, 10},  {18, 120, 24}, {48, 120, 72}, {72, 120, 72}, {72, -120, 48}, {10, -120, 8},
        {8, -120, 8},  {16, 120, 8},  {16, -120, 16}, {16, 0, 16},  {100, 120, 8}, {0, -120, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, wheel_text_size(c.size, c.rotation)) << c.size << " turned " << c.rotation;
}

TEST(wheel_transparency, steps_through_the_ten_values)
{
    // 0.30001 counts as 0.3 and steps to 0.4. The comparison is exact, so a step has to return the
    // table's own value.
    const struct {
        float value;
        int rotation;
        float expected;
    } cases[] = {
        {0.1f, 120, 0.2f},  {0.5f, 120, 0.6f},  {0.9f, 120, 1.0f},   {1.0f, 120, 1.0f},
        {1.0f, -120, 0.9f}, {0.2f, -120, 0.1f}, {0.1f, -120, 0.1f},  {0.30001f, 120, 0.4f},
        {0.35f, 120, 0.1f}, {0.35f, -120, 0.35f}, {0.35f, 0, 0.35f}, {0.0f, 120, 0.1f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, wheel_transparency(c.value, c.rotation)) << c.value << " turned " << c.rotation;
}

} // namespace
} // namespace quorvel

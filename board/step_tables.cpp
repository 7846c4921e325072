/*
 * Converts between step indexes and values using two short tables; the functions taking an index
 * read the table directly, so callers must pass 0 to step_count - 1.
 */
#include "board/step_tables.h"

#include <cmath>

#include "imaging/text_sizes.h"

namespace quorvel {

static_assert(text_sizes.size() == step_count, "a size for every step");

namespace {
const float transparencies[step_count] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
} // namespace

std::int32_t text_size_at(int index)
{
    return text_sizes[static_cast<std::size_t>(index)];
}

int text_size_index(std::int32_t size)
{
    for (int i = 0; i < step_count; ++i)
        if (text_sizes[static_cast<std::size_t>(i)] == size)
            return i;
    return -1;
}

float transparency_at(int index)
{
    return transparencies[index];
}

int transparency_index(float value)
{
    // Steps lie 0.1 apart, so this tolerance absorbs float rounding yet matches one step at most.
    for (int i = 0; i < step_count; ++i)
        if (std::fabs(value - transparencies[i]) < 0.0001f)
            return i;
    return -1;
}

} // namespace quorvel

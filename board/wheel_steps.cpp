#include "board/wheel_steps.h"

#include "board/step_tables.h"

namespace quorvel {

int wheel_step(int index, int rotation, int last)
{
    if (rotation > 0 && index < last)
        return index + 1;
    if (rotation < 0 && index > 0)
        return index - 1;
    return index;
}

std::int32_t wheel_text_size(std::int32_t size, int rotation)
{
    const int index = text_size_index(size);
    // Off the table there is no step to go back to, and no rotation means no step at all.
    if (index < 0 && rotation <= 0)
        return size;
    return text_size_at(wheel_step(index, rotation, step_count - 1));
}

float wheel_transparency(float value, int rotation)
{
    const int index = transparency_index(value);
    if (index < 0 && rotation <= 0)
        return value;
    return transparency_at(wheel_step(index, rotation, step_count - 1));
}

} // namespace quorvel

#pragma once
#include <cstdint>

// What one turn of the mouse wheel does to the selected item's stepped settings.
namespace quorvel {

// Forward (rotation > 0) goes one step up unless at `last` already, backward one
// step down unless at 0 already; no rotation changes nothing.
int wheel_step(int index, int rotation, int last);

// A caption's size or transparency after one turn. A value that is none of the ten
// steps goes to the first step when turned forward and is kept when turned backward.
std::int32_t wheel_text_size(std::int32_t size, int rotation);
float wheel_transparency(float value, int rotation);

} // namespace quorvel

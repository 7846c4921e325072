#pragma once
#include <cstdint>

// The ten text sizes and ten transparencies that the wheel and the property sheet step through.
namespace quorvel {

constexpr int step_count = 10;

std::int32_t text_size_at(int index);              // index 0..9
int text_size_index(std::int32_t size);            // -1 when not a step
float transparency_at(int index);                  // index 0..9
int transparency_index(float value);               // first step within 0.0001, else -1

} // namespace quorvel

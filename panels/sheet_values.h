#pragma once
#include <cstdint>
#include <string>

// Conversions between a block's fields and what the property sheet shows.
namespace quorvel {

// A colour component 0..1 as a byte: times 255, truncated, limited to 0..255.
std::uint8_t colour_byte(float component);
// A byte as a colour component: divided by 255.0, kept in single precision.
float colour_component(unsigned byte);
// "10%" ... "100%" for the transparency steps 0..9.
std::wstring transparency_label(int index);
// "8" ... "72" for the text size steps 0..9.
std::wstring text_size_label(int index);

} // namespace quorvel

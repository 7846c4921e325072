#pragma once
#include <string>
#include <vector>

#include "tools/gfont_bake/baked_font.h"

namespace quorvel {

// The GFONT file image of the sizes: little-endian, no padding, no trailer.
std::vector<unsigned char> gfont_bytes(const std::vector<baked_size>& sizes);

// False with a reason in `error` when the file cannot be written whole.
bool write_gfont(const std::string& path, const std::vector<baked_size>& sizes, std::string& error);

} // namespace quorvel

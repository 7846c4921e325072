#pragma once
#include <cstddef>

namespace quorvel {

// A file built into the program, such as a picture rendered at build time.
struct embedded_file {
    int size;  // what the file is for, e.g. an icon's width in pixels
    const unsigned char* bytes;
    std::size_t length;
};

// The window icon as PNG files, smallest first, rendered from data/icons/moodwall.svg.
extern const embedded_file frame_icon_pngs[];
extern const std::size_t frame_icon_pngs_count;

} // namespace quorvel

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "imaging/image.h"

namespace quorvel {

struct picture_sides {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A picture read to be shown no larger than a given size: a JPEG larger than that is
// decoded at the smallest of libjpeg's DCT scales (1/2, 1/4, 1/8) that still covers it,
// every other picture whole. The sides are those of the whole picture, so a reduced one
// is placed exactly as the whole one would be.
struct display_picture {
    image picture;  // empty when the file cannot be read
    picture_sides whole;
    bool reduced() const { return !picture.empty() && picture.width() < whole.width; }
};

// The size a picture of the given sides is shown at; zero sides: whole.
using display_size = std::function<picture_sides(const picture_sides& whole)>;

// Reads `path` to cover the size `shown_at` gives for its sides. On failure the picture is
// empty and `log_entry` holds the line image::load would have logged.
display_picture read_for_display(const std::wstring& path, const display_size& shown_at, std::wstring& log_entry);

} // namespace quorvel

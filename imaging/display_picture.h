#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "imaging/image.h"

namespace quorvel {

struct kept_file;

struct picture_sides {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const picture_sides& o) const { return width == o.width && height == o.height; }
    bool operator!=(const picture_sides& o) const { return !(*this == o); }
};

// A picture read to be shown no larger than a given size: a JPEG larger than that is
// decoded at the smallest of libjpeg's DCT scales (1/2, 1/4, 1/8) that still covers it,
// every other picture whole. The sides are those of the whole picture, so a reduced one
// is placed exactly as the whole one would be. A reduced picture keeps its file's bytes as
// they were read, so that it can be decoded again larger, or whole for an export, whatever
// has become of the file since.
struct display_picture {
    image picture;  // empty when the file cannot be read
    picture_sides whole;
    std::int32_t reduction = 1;  // the picture's sides are the whole's divided by this, rounded up
    std::shared_ptr<const kept_file> file;  // set when reduced
    bool reduced() const { return !picture.empty() && picture.width() < whole.width; }
};

// The size a picture of the given sides is shown at; zero sides: whole.
using display_size = std::function<picture_sides(const picture_sides& whole)>;

// Reads `path` to cover the size `shown_at` gives for its sides. On failure the picture is
// empty and `log_entry` holds the line image::load would have logged; `reason`, when
// given, the decoder's reason (a sentence, or "" when there is none).
display_picture read_for_display(const std::wstring& path, const display_size& shown_at, std::wstring& log_entry,
                                 std::wstring* reason = nullptr);

// The reduction (1 whole, 2, 4 or 8) at which a picture decodes to cover `cover`: always 1
// for a picture that keeps no file, or for a zero cover.
std::int32_t reduction_to_cover(const display_picture& shown, const picture_sides& cover);
// The kept file decoded again at `reduction` (1: whole), its words shared with every other
// image holding that decode. False, with `picture` empty, when it cannot be (memory).
bool decode_again(const display_picture& shown, std::int32_t reduction, image& picture);

} // namespace quorvel

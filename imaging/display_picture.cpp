#include "imaging/display_picture.h"

#include <optional>
#include <utility>

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_format.h"
#include "platform/regular_file.h"

namespace quorvel {

display_picture read_for_display(const std::wstring& path, const display_size& shown_at, std::wstring& log_entry)
{
    display_picture shown;
    log_entry.clear();
    if (format_of_path(path) == picture_format::jpeg) {
        const decode_options whole;
        platform::regular_file file(path_to_bytes(trim(path)), whole.limits.most_bytes);
        std::string bytes;
        if (file.is_open() && file.read_all(bytes)) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
            const std::optional<jpeg_sides> sides = jpeg_shown_sides(data, bytes.size());
            const picture_sides cover = sides ? shown_at({sides->width, sides->height}) : picture_sides();
            decode_options reduced;
            if (sides && cover.width > 0 && cover.height > 0)
                reduced.reduction = jpeg_reduction_to_cover(sides->width, sides->height, cover.width, cover.height);
            if (reduced.reduction > 1) {
                decode_result decoded = decode_picture(picture_format::jpeg, data, bytes.size(), reduced);
                if (!decoded.picture.empty()) {
                    shown.picture = std::move(decoded.picture);
                    shown.whole = {sides->width, sides->height};
                    return shown;
                }
            }
        }
    }
    // Whole, through the store, so that the words are shared with the blocks showing the
    // file and a failure is told as loading tells it.
    shown.picture = image::read_file(path, log_entry);
    shown.whole = {shown.picture.width(), shown.picture.height()};
    return shown;
}

} // namespace quorvel

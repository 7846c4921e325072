/*
 * Reads a picture file for display at a given size and can decode the same picture again at
 * another scale. read_for_display takes the format from the path and leaves the decoding to the
 * shared picture store. The display_picture it returns is what the other two functions work from:
 * one turns a size to cover into a reduction, the other decodes the kept file at a reduction.
 */
#include "imaging/display_picture.h"

#include <optional>
#include <utility>

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_format.h"
#include "imaging/picture_store.h"

namespace quorvel {

display_picture read_for_display(const std::wstring& path, const display_size& shown_at, std::wstring& log_entry,
                                 std::wstring* reason_out)
{
    display_picture shown;
    log_entry.clear();
    if (reason_out)
        reason_out->clear();
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        log_entry = L"Invalid image format: " + path;
        return shown;
    }
    // Through the store, so that the words are shared with the blocks showing the file and
    // a failure is told as loading tells it.
    std::string reason;
    if (!picture_store::shared().load_for_display(path_to_bytes(trim(path)), *format, shown_at, shown, reason)) {
        log_entry = L"Unable to load image: " + path;
        if (reason_out)
            *reason_out = from_utf8(reason);
    }
    return shown;
}

std::int32_t reduction_to_cover(const display_picture& shown, const picture_sides& cover)
{
    if (!shown.file || cover.width <= 0 || cover.height <= 0)
        return 1;
    return jpeg_reduction_to_cover(shown.whole.width, shown.whole.height, cover.width, cover.height);
}

bool decode_again(const display_picture& shown, std::int32_t reduction, image& picture)
{
    picture.clear();
    // Without a kept file there is nothing to decode again, so a request succeeds just for the
    // reduction already in hand: with that at 1, asking for 2 leaves the picture empty and returns
    // false.
    if (!shown.file) {
        if (reduction == shown.reduction)
            picture = shown.picture;
        return !picture.empty();
    }
    std::string reason;
    return picture_store::shared().decode(*shown.file, reduction, picture, reason);
}

} // namespace quorvel

/*
 * Turns a picture file into an image: the path's extension picks the format, the shared picture
 * store supplies the words, and either failure comes back as an empty image. Both load overloads
 * replace the current picture through read_file and add only the error log; read_file itself just
 * fills its strings.
 */
#include "imaging/image.h"

#include <optional>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_format.h"
#include "imaging/picture_store.h"

namespace quorvel {

bool image::load(const std::wstring& path)
{
    std::wstring reason;
    return load(path, reason);
}

bool image::load(const std::wstring& path, std::wstring& reason)
{
    std::wstring log_entry;
    *this = read_file(path, log_entry, reason);
    if (!empty())
        return true;
    error_log::instance().append(log_entry);
    return false;
}

image image::read_file(const std::wstring& path, std::wstring& log_entry)
{
    std::wstring reason;
    return read_file(path, log_entry, reason);
}

image image::read_file(const std::wstring& path, std::wstring& log_entry, std::wstring& reason)
{
    log_entry.clear();
    reason.clear();
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        log_entry = L"Invalid image format: " + path;
        return image();
    }
    image picture;
    std::string why;
    if (!picture_store::shared().load(path_to_bytes(trim(path)), *format, picture, why)) {
        log_entry = L"Unable to load image: " + path;
        reason = from_utf8(why);
        // load tells success from failure by empty() alone, so a failure returns a fresh image,
        // whatever the store left in picture.
        return image();
    }
    return picture;
}

} // namespace quorvel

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
    clear();
    reason.clear();
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        error_log::instance().append(L"Invalid image format: " + path);
        return false;
    }
    std::string why;
    if (!picture_store::shared().load(path_to_bytes(trim(path)), *format, *this, why)) {
        error_log::instance().append(L"Unable to load image: " + path);
        reason = from_utf8(why);
        return false;
    }
    return true;
}

} // namespace quorvel

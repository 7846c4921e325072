#include "imaging/image.h"

#include <optional>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_format.h"
#include "platform/regular_file.h"

namespace quorvel {

namespace {

bool fail(const wchar_t* text, const std::wstring& path, std::wstring& reason, const std::string& why)
{
    error_log::instance().append(text + path);
    reason = from_utf8(why);
    return false;
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

} // namespace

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
    if (!format)
        return fail(L"Invalid image format: ", path, reason, "");
    // A file larger than the largest picture allowed cannot be one we would decode.
    const decode_options options;
    platform::regular_file file(path_to_bytes(trim(path)), options.limits.most_bytes);
    if (!file.is_open())
        return fail(L"Unable to load image: ", path, reason, capitalised(file.refusal_reason()) + ".");
    std::string bytes;
    if (!file.read_all(bytes))
        return fail(L"Unable to load image: ", path, reason, "The file could not be read whole.");
    file.close();
    decode_result decoded = decode_picture(*format, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size(), options);
    if (decoded.picture.empty())
        return fail(L"Unable to load image: ", path, reason, decoded.reason);
    *this = std::move(decoded.picture);
    return true;
}

} // namespace quorvel

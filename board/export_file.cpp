#include "board/export_file.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/area_scaled_rows.h"
#include "imaging/picture_format.h"
#include "imaging/picture_writer.h"
#include "platform/file_replacement.h"

namespace quorvel {

namespace {

bool fail(const std::wstring& path, std::wstring& reason, const std::string& why)
{
    error_log::instance().append(L"Unable to save image: " + path);
    reason = from_utf8(why);
    return false;
}

} // namespace

bool is_export_path(const std::wstring& path)
{
    return format_of_path(path).has_value();
}

bool write_export_file(const pixel_surface& board, const std::wstring& path, const export_settings& settings,
                       std::wstring& reason)
{
    reason.clear();
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        error_log::instance().append(L"Invalid image format: " + path);
        reason = wrong_extension_text();
        return false;
    }
    if (!settings.valid())
        return fail(path, reason, "The scale must be from 25 % to 400 % and the JPEG quality from 1 to 100");

    std::unique_ptr<picture_rows> rows;
    if (settings.scale_percent == export_settings::default_scale) {
        rows = std::make_unique<surface_rows>(board);
    } else {
        const std::int64_t width = scaled_size(board.width, settings.scale_percent);
        const std::int64_t height = scaled_size(board.height, settings.scale_percent);
        if (width > INT32_MAX || height > INT32_MAX)
            return fail(path, reason, "The scaled picture is too large");
        rows = std::make_unique<area_scaled_rows>(board, std::int32_t(width), std::int32_t(height));
    }

    platform::file_replacement file(path_to_bytes(trim(path)));
    if (!file.stream())
        return fail(path, reason, file.failure());
    stream_sink sink(file.stream());
    std::string why;
    if (!write_picture(*format, *rows, sink, write_options{settings.jpeg_quality}, why))
        return fail(path, reason, why);
    if (!file.commit())
        return fail(path, reason, file.failure());
    return true;
}

} // namespace quorvel

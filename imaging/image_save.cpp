// Saving through the same writers as the export: every write checked, the file written beside
// the target and renamed over it only when complete.
#include "imaging/image.h"

#include <optional>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_format.h"
#include "imaging/picture_writer.h"
#include "platform/file_replacement.h"

namespace quorvel {

bool image::save(const std::wstring& path) const
{
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        error_log::instance().append(L"Invalid image format: " + path);
        return false;
    }
    bool saved = false;
    if (!empty()) {
        platform::file_replacement file(path_to_bytes(trim(path)));
        surface_rows rows(words(), width(), height());
        stream_sink sink(file.stream());
        std::string reason;
        write_options options;
        options.alpha = has_alpha();
        saved = file.stream() && write_picture(*format, rows, sink, options, reason) && file.commit();
    }
    if (!saved)
        error_log::instance().append(L"Unable to save image: " + path);
    return saved;
}

} // namespace quorvel

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "board/export_settings.h"
#include "imaging/picture_rows.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

struct work_progress;
namespace platform {
class file_replacement;
}

// An export written beside its target, not yet put in place, so that the main thread
// decides: place() renames it over the target; dropped unplaced, it is removed.
class unplaced_export {
public:
    unplaced_export();
    ~unplaced_export();
    // False, with the error logged and `reason` set as write_export_file does, when the
    // file cannot be put in place (or nothing was written).
    bool place(std::wstring& reason);

private:
    friend bool write_export_file(picture_rows&, const std::wstring&, const export_settings&, std::int32_t,
                                  std::wstring&, work_progress*, unplaced_export*);
    std::unique_ptr<platform::file_replacement> file_;
    std::wstring path_;
};

// Writes composed board pixels to `path` in the format of its extension, scaled as the
// settings say. The file is written beside the target under a temporary name and renamed
// over it only when every byte is on disk, so a failure leaves what was there before.
// False on failure, with "Invalid image format: %s" or "Unable to save image: %s" in the
// error log and `reason` saying why in the user's terms (empty when unknown).
// `progress`, when given, counts the rows written and may stop the writing: then false,
// nothing logged, `reason` empty and the file that was there kept. Given `unplaced`, a
// written file is left there for the caller to place.
bool write_export_file(const pixel_surface& board, const std::wstring& path, const export_settings& settings,
                       std::wstring& reason, work_progress* progress = nullptr, unplaced_export* unplaced = nullptr);
// The same from the board's rows as they come, in the file's own row order. `dpi` is the
// board's resolution (0 for none): the file declares it, scaled with the picture. Rows
// that report a failure are not kept.
bool write_export_file(picture_rows& board, const std::wstring& path, const export_settings& settings,
                       std::int32_t dpi, std::wstring& reason, work_progress* progress = nullptr,
                       unplaced_export* unplaced = nullptr);

// True when the path's extension names a format the export can write: a picture or a PDF.
bool is_export_path(const std::wstring& path);
// True for a ".pdf" path in any letter case.
bool is_pdf_path(const std::wstring& path);
// A PDF of a board without a resolution takes this one for its page size.
constexpr std::int32_t pdf_default_dpi = 300;

} // namespace quorvel

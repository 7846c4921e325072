#pragma once
#include <string>

#include "board/export_settings.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

// Writes composed board pixels to `path` in the format of its extension, scaled as the
// settings say. The file is written beside the target under a temporary name and renamed
// over it only when every byte is on disk, so a failure leaves what was there before.
// False on failure, with "Invalid image format: %s" or "Unable to save image: %s" in the
// error log and `reason` saying why in the user's terms (empty when unknown).
bool write_export_file(const pixel_surface& board, const std::wstring& path, const export_settings& settings,
                       std::wstring& reason);

// True when the path's extension names a format the export can write.
bool is_export_path(const std::wstring& path);

} // namespace quorvel

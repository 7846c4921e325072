#pragma once
#include <string>

#include "board/export_settings.h"

namespace quorvel {

class board_document;
class unplaced_export;
struct work_progress;

// Writes the board as a 24-bit picture, the format chosen by the path's extension, at the
// settings' scale: no edge marks, no selection frames. A failed export leaves the file that
// was at the path as it was; `reason`, when given, then says why in the user's terms (empty
// when unknown). `progress`, when given, counts the work (the board's rows composed, then
// the file's rows written) and may stop it: then false with no reason, nothing logged.
// Only reads the board, so it may run on another thread while nothing changes the board;
// given `unplaced`, the written file then waits there to be put in place.
bool export_image(const board_document& board, const std::wstring& path, const export_settings& settings = {},
                  std::wstring* reason = nullptr, work_progress* progress = nullptr,
                  unplaced_export* unplaced = nullptr);

} // namespace quorvel

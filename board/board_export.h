#pragma once
#include <string>

#include "board/export_settings.h"

namespace quorvel {

class board_document;

// Writes the board as a 24-bit picture, the format chosen by the path's extension, at the
// settings' scale: no edge marks, no selection frames. A failed export leaves the file that
// was at the path as it was; `reason`, when given, then says why in the user's terms (empty
// when unknown).
bool export_image(const board_document& board, const std::wstring& path, const export_settings& settings = {},
                  std::wstring* reason = nullptr);

} // namespace quorvel

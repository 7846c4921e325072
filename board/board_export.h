#pragma once
#include <string>

namespace quorvel {

class board_document;

// Writes the board at its own size as a 24-bit picture, the format chosen by the path's
// extension: no edge marks, no selection frames.
bool export_image(const board_document& board, const std::wstring& path);

} // namespace quorvel

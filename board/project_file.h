#pragma once
#include <string>

namespace quorvel {

class board_document;
class board_fonts;

// Writes the board as a ".moodwall" project. On failure shows "Save Error" through
// report_error; the file that was there before stays as it was.
bool save_project(const board_document& board, const std::wstring& path);

// Reads a project into a fresh board and swaps it in only when all of it was read.
// On failure shows "Load Error" through report_error, and `board` keeps its size,
// background and items; only the selection is cleared.
bool load_project(board_document& board, const board_fonts& fonts, const std::wstring& path);

} // namespace quorvel

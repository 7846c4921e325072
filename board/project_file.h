#pragma once
#include <cstdint>
#include <string>

namespace quorvel {

class board_document;
class board_fonts;

// A larger project file is refused before it is read.
constexpr std::int32_t project_file_limit = 64 << 20;
// Boards read from a file are at most this wide and high (the dialogs allow
// 4096; a board this size takes 1 GiB to compose).
constexpr std::int32_t project_board_limit = 16384;

// Writes the board as a ".moodwall" project. On failure shows "Save Error" through
// report_error; the file that was there before stays as it was.
bool save_project(const board_document& board, const std::wstring& path);

// Reads a project into a fresh board and swaps it in only when all of it was read.
// A pipe, device or folder is refused at once; a file over project_file_limit
// and a board over project_board_limit are refused with their limit named.
// On failure shows "Load Error" through report_error, and `board` keeps its size,
// background and items; only the selection is cleared.
bool load_project(board_document& board, const board_fonts& fonts, const std::wstring& path);

} // namespace quorvel

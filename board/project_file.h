#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/image_block.h"

namespace quorvel {

class board_document;
class board_fonts;
class config_element;
struct work_progress;

// A larger project file is refused before it is read.
constexpr std::int32_t project_file_limit = 64 << 20;
// Boards read from a file, or made in the dialogs, are at most this wide and high.
constexpr std::int32_t project_board_limit = 16384;
// A board's `dpi` is read when it is a whole number in this range; other values are passed
// over, as older versions pass over the attribute.
constexpr std::int32_t project_dpi_limit = 10000;

// What reading a project does with a picture that is found nowhere or cannot be read:
// refuse the whole project ("Unable to load file: %s."), or keep the block as a
// placeholder (image_block::placeholder) for the caller to settle.
enum class missing_pictures { refused, kept };

// How a project is read besides its text.
struct project_reading {
    // The project's folder ("/" at the end): where relative paths start and pictures are
    // looked for by name. "" for none.
    std::wstring folder;
    missing_pictures missing = missing_pictures::refused;
    // Image blocks (by index) already known to be placeholders, as a recovery copy lists
    // them: they are not looked for again.
    std::vector<std::size_t> placeholders;
    // When given, counts the pictures as they are decoded and may stop the reading, which
    // then changes nothing and says nothing.
    work_progress* progress = nullptr;
    // Whole for a board that is only exported: no JPEG is decoded reduced for the screen.
    picture_detail pictures = picture_detail::shown;
};

// What a reading that shows nothing itself gave.
struct project_outcome {
    bool read = false;   // the board was replaced
    std::wstring error;  // on failure, the text shown under "Load Error"; "" when stopped
};

// Writes the board as a ".moodwall" project. On failure shows "Save Error" through
// report_error; the file that was there before stays as it was.
bool save_project(const board_document& board, const std::wstring& path);
// The project's root element for the board. Pictures inside `folder` (or below) get a
// `relative_filename` too; "" writes none.
void write_project(const board_document& board, const std::wstring& folder, config_element& root);

// Reads a project into a fresh board and swaps it in only when all of it was read.
// A pipe, device or folder is refused at once; a file over project_file_limit
// and a board over project_board_limit are refused with their limit named.
// On failure shows "Load Error" through report_error, and `board` keeps its size,
// background and items; only the selection is cleared.
bool load_project(board_document& board, const board_fonts& fonts, const std::wstring& path,
                  missing_pictures missing = missing_pictures::refused,
                  picture_detail pictures = picture_detail::shown);
// Reads the project at `path` as load_project does (its folder taken from the path), but
// shows nothing, so that it may run on a thread of its own while a window waits.
project_outcome read_project_file(board_document& board, const board_fonts& fonts, const std::wstring& path,
                                  project_reading reading);
// The reading path itself, from the root element on: the board's attributes, the
// blocks, then each picture found (picture_search), the pictures decoded on all cores and
// loaded in file order. What load_project does once the file is parsed; the same failures
// and messages.
bool read_project(const config_element& root, const board_fonts& fonts, const project_reading& reading,
                  board_document& board);
// The same, showing nothing.
project_outcome read_project_root(const config_element& root, const board_fonts& fonts,
                                  const project_reading& reading, board_document& board);

// The folder a project at `path` reads its pictures against: absolute, "/" at the end.
std::wstring project_folder_of(const std::wstring& path);

} // namespace quorvel

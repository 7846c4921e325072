#include "board/board_export.h"

#include <cstdint>
#include <memory>
#include <new>

#include "board/board_bands.h"
#include "board/board_document.h"
#include "board/export_file.h"
#include "board/project_file.h"

namespace quorvel {

bool export_image(const board_document& board, const std::wstring& path, const export_settings& settings,
                  std::wstring* reason, work_progress* progress, unplaced_export* unplaced)
{
    std::wstring why;
    std::wstring& told = reason ? *reason : why;
    told.clear();
    if (board.board_width <= 0 || board.board_height <= 0)
        return false;
    // No project can name a larger board; only a board built otherwise could be one.
    if (board.board_width > project_board_limit || board.board_height > project_board_limit) {
        told = L"The board is too large to export";
        return false;
    }
    // Composed a band at a time as the writer takes the rows, so a poster-size board never
    // exists whole in memory.
    std::unique_ptr<board_bands> bands;
    try {
        bands = std::make_unique<board_bands>(
            board, board_bands::band_height_for(board.board_width, board.board_height), progress);
    } catch (const std::bad_alloc&) {
        told = L"Not enough memory for the board";
        return false;
    }
    return write_export_file(*bands, path, settings, board.dpi, told, progress, unplaced);
}

} // namespace quorvel

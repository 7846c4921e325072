#include "board/board_export.h"

#include <cstdint>
#include <memory>
#include <new>

#include "board/board_document.h"
#include "board/export_file.h"
#include "imaging/pixel_surface.h"
#include "platform/fresh_memory.h"
#include "platform/work_progress.h"

namespace quorvel {

namespace {

// As for any picture in memory: a board this large is refused rather than allocated.
constexpr std::int64_t board_word_limit = std::int64_t(1) << 30;

} // namespace

bool export_image(const board_document& board, const std::wstring& path, const export_settings& settings,
                  std::wstring* reason, work_progress* progress, unplaced_export* unplaced)
{
    std::wstring why;
    std::wstring& told = reason ? *reason : why;
    told.clear();
    // The composed board alone: the writers take its words as they are.
    const std::int64_t words = std::int64_t(board.board_width) * std::int64_t(board.board_height);
    if (board.board_width <= 0 || board.board_height <= 0)
        return false;
    if (words >= board_word_limit) {
        told = L"The board is too large to export";
        return false;
    }
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[std::size_t(words)]);
    if (!pixels) {
        told = L"Not enough memory for the board";
        return false;
    }
    platform::take_pages_now(pixels.get(), std::size_t(words) * sizeof(std::uint32_t));
    pixel_surface surface{pixels.get(), board.board_width, board.board_height};
    if (progress)
        progress->total += board.board_height;
    // A picture held reduced for the screen is exported from its whole decode.
    if (!board.compose(surface, 0, 0, selection_frames::hidden, picture_detail::whole)) {
        told = L"Not enough memory for the pictures";
        return false;
    }
    if (progress) {
        progress->done += board.board_height;
        if (progress->stopped())
            return false;
    }
    return write_export_file(surface, path, settings, told, progress, unplaced);
}

} // namespace quorvel

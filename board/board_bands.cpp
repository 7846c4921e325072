/*
 * Turns a row number into a pointer to composed pixels: row() rounds down to a band's top,
 * band_for() finds that band among those held or replaces one, and compose() fills it from the
 * board. A row's pointer is good until its band is replaced. The board is held by reference and
 * its size copied at construction, so it must outlive this object and keep its size.
 */
#include "board/board_bands.h"

#include <algorithm>
#include <new>

#include "board/board_document.h"
#include "platform/work_progress.h"

namespace quorvel {

namespace {

constexpr std::int64_t band_words = std::int64_t(4) << 20;

} // namespace

board_bands::board_bands(const board_document& board, std::int32_t band_height, work_progress* progress)
    : board_(board), width_(board.board_width), height_(board.board_height),
      band_height_(std::clamp(band_height, 1, std::max(1, board.board_height))), progress_(progress)
{
    bands_[0].words.resize(std::size_t(width_) * std::size_t(band_height_));
    // Rounded up for a short last band: 3000 rows in bands of 1048 need three, the last with 904.
    counted_.assign(std::size_t((height_ + band_height_ - 1) / band_height_), false);
    if (progress_)
        progress_->total += height_;
}

std::int32_t board_bands::band_height_for(std::int32_t width, std::int32_t height)
{
    // A board 4000 wide gives 4194304 / 4000 = 1048 rows.
    const std::int64_t rows = band_words / std::max<std::int64_t>(1, width);
    return std::int32_t(std::clamp<std::int64_t>(rows, 1, std::max(1, height)));
}

const std::uint32_t* board_bands::row(std::int32_t y)
{
    const std::int32_t top = y / band_height_ * band_height_;
    const band& held = band_for(top);
    return held.words.data() + std::size_t(y - top) * std::size_t(width_);
}

board_bands::band& board_bands::band_for(std::int32_t top)
{
    for (std::size_t i = 0; i < 2; ++i)
        if (bands_[i].top == top) {
            latest_ = i;
            return bands_[i];
        }
    // The band not used last makes room; the second is made only when first needed and,
    // without the memory for it, the first serves alone.
    std::size_t other = 1 - latest_;
    if (bands_[other].words.empty()) {
        try {
            bands_[other].words.resize(bands_[0].words.size());
        } catch (const std::bad_alloc&) {
            // latest_ stays 0 here, so the next miss tries the second allocation again.
            other = 0;
        }
    }
    latest_ = other;
    compose(bands_[other], top);
    return bands_[other];
}

void board_bands::compose(band& into, std::int32_t top)
{
    into.top = top;
    const std::int32_t rows = std::min(band_height_, height_ - top);
    pixel_surface surface{into.words.data(), width_, rows};
    if (progress_ && progress_->stopped()) {
        // The writer ends at its next bytes; what it takes meanwhile is never kept.
        std::fill_n(into.words.data(), std::size_t(width_) * std::size_t(rows), board_.background);
        return;
    }
    // The first failure's message is kept for failure(); row() still returns a pointer.
    if (!board_.compose(surface, 0, top, selection_frames::hidden, picture_detail::whole) && failure_.empty())
        failure_ = "Not enough memory for the pictures";
    const std::size_t index = std::size_t(top / band_height_);
    if (progress_ && !counted_[index]) {
        // A band composed again after being replaced is not counted twice, so done grows by at
        // most height_.
        counted_[index] = true;
        progress_->done += rows;
    }
}

} // namespace quorvel

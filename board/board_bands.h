#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/picture_rows.h"

namespace quorvel {

class board_document;
struct work_progress;

// The board as an export writes it, composed band by band as the writer asks for its rows,
// so that only a band or two of it is ever held: top-down for PNG and JPEG, bottom-up for
// Targa and BMP, each band composed once. Every row is what composing the whole board
// gives. A band is composed without selection frames, its pictures drawn from their whole
// decodes.
class board_bands : public picture_rows {
public:
    // Bands of `band_height` rows (at least 1). `progress`, when given, counts each row
    // composed and, once stopped, no more bands are composed.
    board_bands(const board_document& board, std::int32_t band_height, work_progress* progress = nullptr);

    // About 16 MiB of pixels a band, at least one row, at most the board.
    static std::int32_t band_height_for(std::int32_t width, std::int32_t height);

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    const std::uint32_t* row(std::int32_t y) override;
    std::string failure() const override { return failure_; }

private:
    struct band {
        std::int32_t top = -1;
        std::vector<std::uint32_t> words;
    };
    band& band_for(std::int32_t top);
    void compose(band& into, std::int32_t top);

    const board_document& board_;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t band_height_;
    work_progress* progress_;
    // Two, so that a scaled export whose rows straddle a band's edge composes neither again.
    band bands_[2];
    std::size_t latest_ = 0;
    std::vector<bool> counted_;
    std::string failure_;
};

} // namespace quorvel

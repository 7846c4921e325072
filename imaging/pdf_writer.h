#pragma once
#include <cstdint>
#include <string>

#include "imaging/byte_sink.h"
#include "imaging/picture_rows.h"

namespace quorvel {

struct pdf_options {
    // The page in points (1/72 inch); the rows fill it.
    double page_width = 0;
    double page_height = 0;
    // JPEG at this quality instead of lossless Flate.
    bool jpeg = false;
    int jpeg_quality = 90;
    // Rows per embedded image: the most held at once.
    std::int32_t band_rows = 512;
};

// One page of the given size, the rows embedded as images of `band_rows` rows each, top
// to bottom, each compressed and written before the next is asked for. Lossless images are
// Flate streams of PNG-filtered rows (predictor 15), so a reader gives back every byte.
// Rows are asked for top-down, once each. False with `reason` when a byte could not be
// written.
bool write_pdf(picture_rows& rows, byte_sink& sink, const pdf_options& options, std::string& reason);

} // namespace quorvel

#pragma once
#include <cstdint>

namespace quorvel {

// How the board is written: its size in percent (area averaging away from 100) and the
// JPEG quality (other formats are lossless and ignore it, a PDF unless told otherwise).
struct export_settings {
    static constexpr std::int32_t smallest_scale = 25;
    static constexpr std::int32_t largest_scale = 400;
    static constexpr std::int32_t default_scale = 100;
    static constexpr std::int32_t lowest_quality = 1;
    static constexpr std::int32_t highest_quality = 100;
    static constexpr std::int32_t default_quality = 90;

    export_settings() = default;
    export_settings(std::int32_t scale, std::int32_t quality, bool jpeg_in_pdf = false)
        : scale_percent(scale), jpeg_quality(quality), pdf_as_jpeg(jpeg_in_pdf)
    {
    }

    std::int32_t scale_percent = default_scale;
    std::int32_t jpeg_quality = default_quality;
    // A PDF embeds the board as JPEG at the quality above instead of without loss.
    bool pdf_as_jpeg = false;

    bool valid() const
    {
        return scale_percent >= smallest_scale && scale_percent <= largest_scale && jpeg_quality >= lowest_quality
            && jpeg_quality <= highest_quality;
    }
};

} // namespace quorvel

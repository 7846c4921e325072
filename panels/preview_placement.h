#pragma once
#include <cstdint>

namespace quorvel {

// Where a picture goes in the preview pane: kept in proportion and fitted into
// the centred square whose side is the pane's shorter side.
struct preview_placement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

preview_placement place_preview(std::int32_t pane_width, std::int32_t pane_height,
                                std::int32_t picture_width, std::int32_t picture_height);

} // namespace quorvel

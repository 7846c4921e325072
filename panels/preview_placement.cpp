#include "panels/preview_placement.h"

#include <algorithm>

namespace quorvel {

preview_placement place_preview(std::int32_t pane_width, std::int32_t pane_height,
                                std::int32_t picture_width, std::int32_t picture_height)
{
    preview_placement placed;
    if (pane_width <= 0 || pane_height <= 0 || picture_width <= 0 || picture_height <= 0)
        return placed;  // nothing to draw: the pane stays grey
    const std::int32_t side = std::min(pane_width, pane_height);
    // The ratio is kept in single precision, the product formed in double and truncated.
    if (picture_width > picture_height) {
        const float ratio = std::min(1.0f, float(double(picture_height) / double(picture_width)));
        placed.width = side;
        placed.height = std::int32_t(double(side) * double(ratio));
    } else {
        const float ratio = std::min(1.0f, float(double(picture_width) / double(picture_height)));
        placed.height = side;
        placed.width = std::int32_t(double(side) * double(ratio));
    }
    placed.x = (pane_width - placed.width) / 2;
    placed.y = (pane_height - placed.height) / 2;
    return placed;
}

} // namespace quorvel

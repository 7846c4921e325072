#pragma once
#include <cstdint>
#include <string>

#include "elements/image_block.h"
#include "elements/stacked_list.h"

namespace quorvel {

class config_element;

// The board's pictures in stacking order (first = bottom).
class image_block_list final : public stacked_list<image_block> {
public:
    image_block_list() = default;

    // Reads the "image_block" children of a project root in order, passing over other
    // types: settings and stored paths, not yet the pictures (the project reader finds and
    // loads those). The blocks are replaced only when every one was read; else `error` says why.
    bool load(const config_element& root);
    // Every visible block drawn as draw_all draws them, but from whole pictures (an export),
    // one decoded at a time. False when memory ran out for one.
    bool draw_all_whole(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
    {
        for (const auto& item : blocks())
            if (item->is_visible() && !item->draw_whole(surface, xoff, yoff))
                return false;
        return true;
    }
};

} // namespace quorvel

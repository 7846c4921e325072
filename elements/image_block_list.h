#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/image_block.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

class config_element;

// The board's pictures in stacking order (first = bottom), at most one selected.
// Operations on the selected block do nothing when none is selected.
class image_block_list {
public:
    image_block_list() = default;
    image_block_list(const image_block_list&) = delete;
    image_block_list& operator=(const image_block_list&) = delete;

    // Places the picture centred on (x, y), on top, and selects it; on failure shows
    // "Load Error" through report_error and returns false.
    bool add_from_file(const std::wstring& path, std::int32_t x, std::int32_t y);
    void clear();
    // Visible blocks in stacking order, then the selected block's frame even if hidden.
    void draw_all(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    // Selects the topmost visible block containing the point and records the grab point.
    bool select_at(std::int32_t x, std::int32_t y);
    image_block* selected() const;
    std::int32_t selected_index() const;
    void deselect_all();
    void bring_to_front();
    void use_original_size();
    void delete_selected();
    // Moves the selected block so that its grab point lies at (x, y).
    void move_to(std::int32_t x, std::int32_t y);
    // A non-zero handle starts a resize of the selected block; 0 ends it and rebuilds its cache.
    void set_resize_handle(std::int32_t handle);
    std::int32_t resize_handle() const { return active_handle; }
    std::wstring error_text() const { return error; }
    // Reads the "image_block" children of a project root in order, passing over other
    // types. The blocks are replaced only when every one was read; else `error` says why.
    bool load(const config_element& root);
    // Appends one "block" child per block, bottom first.
    void save(config_element& root) const;

    std::wstring error;
    // The handle being dragged; 0 while no resize is in progress.
    std::int32_t active_handle = 0;
    std::vector<std::unique_ptr<image_block>> blocks;
};

} // namespace quorvel

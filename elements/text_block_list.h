#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elements/text_block.h"
#include "imaging/pixel_surface.h"

namespace quorvel {

class config_element;
class gfont;

// The board's captions in stacking order (first = bottom), at most one selected.
// Operations on the selected block do nothing when none is selected.
class text_block_list {
public:
    // Size of every newly inserted caption.
    static constexpr std::int32_t added_font_size = 72;

    text_block_list() = default;
    text_block_list(const text_block_list&) = delete;
    text_block_list& operator=(const text_block_list&) = delete;

    // A new caption at size 72 centred on (x, y), on top and selected. Always true.
    bool add(gfont* font, const std::wstring& font_name, const std::wstring& text, std::int32_t x,
             std::int32_t y);
    void clear();
    // Visible blocks in stacking order, then the selected block's frame even if hidden.
    void draw_all(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    bool select_at(std::int32_t x, std::int32_t y);
    text_block* selected() const;
    std::int32_t selected_index() const;
    void deselect_all();
    void bring_to_front();
    void delete_selected();
    // Moves the selected block so that its grab point lies at (x, y).
    void move_to(std::int32_t x, std::int32_t y);
    std::wstring error_text() const { return error; }
    // Reads the "text_block" children of a project root in order, passing over other
    // types. The blocks are replaced only when every one was read; else `error` says why.
    bool load(const config_element& root,
              const std::map<std::wstring, std::unique_ptr<gfont>>& font_table);
    // Appends one "block" child per block, bottom first.
    void save(config_element& root) const;

    std::wstring error;
    std::vector<std::unique_ptr<text_block>> blocks;
};

} // namespace quorvel

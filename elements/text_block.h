#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "imaging/pixel_surface.h"
#include "imaging/text_rasterizer.h"

namespace quorvel {

class config_element;
class gfont;

// What a text block's settings are: everything it shows and where. Edits keep one
// from before and one from after.
struct text_settings {
    std::wstring text;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool visible = true;
    const gfont* font = nullptr;
    std::wstring font_name;
    std::int32_t font_size = 10;
    text_colour colour;
    float transparency = 1.0f;
    std::int32_t shadow = 1;

    bool operator==(const text_settings& other) const;
    bool operator!=(const text_settings& other) const { return !(*this == other); }
};

// One line of caption text on the board. Its box is the measured extent of the text
// at the block's own font size, anchored at (x, y). The font is shared with other
// blocks; every measure and draw asks it for this block's size.
class text_block {
public:
    static constexpr std::int32_t initial_font_size = 10;

    text_block() = default;
    text_block(const text_block&) = delete;
    text_block& operator=(const text_block&) = delete;

    // Stores the values and centres the measured box on (x, y). Always true.
    bool setup(const gfont* font, const std::wstring& font_name, std::int32_t font_size, std::int32_t x,
               std::int32_t y, const std::wstring& text);
    void draw(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    void draw_selection_frame(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const;
    bool hit_test(std::int32_t x, std::int32_t y) const;
    // What its list asks of a block: the hit test, the corner a grab is measured
    // from, and a move of the anchor, refused when it would leave the int range.
    bool hit(std::int32_t px, std::int32_t py) const { return hit_test(px, py); }
    std::pair<std::int64_t, std::int64_t> grab_origin() const;
    bool move_position(std::int64_t new_x, std::int64_t new_y);
    std::wstring error_text() const { return error; }
    text_settings settings() const;
    void apply(const text_settings& wanted);
    // Fills the block from a project "block" element, taking its font from the table;
    // on failure `error` holds the reason.
    bool read_element(const config_element& element,
                      const std::map<std::wstring, std::unique_ptr<gfont>>& font_table);
    void write_element(config_element& element) const;

    // The text's extent at this block's size; all zero without a font.
    text_extent measure() const;
    // The item list asks it as it asks a picture.
    bool is_visible() const { return visible; }

    std::wstring text;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::wstring error;
    bool visible = true;
    const gfont* font = nullptr;  // owned by the font table
    std::int32_t font_size = initial_font_size;
    text_colour colour;     // white; alpha stays 1
    float transparency = 1.0f;
    std::int32_t shadow = 1;
    std::wstring font_name;
};

} // namespace quorvel

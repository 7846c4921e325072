#include "elements/text_block.h"

#include "elements/selection_frame.h"
#include "imaging/gfont.h"

namespace quorvel {

text_extent text_block::measure() const
{
    if (!font)
        return text_extent{};
    font->select_size(font_size);
    return measure_text(text, *font);
}

bool text_block::setup(gfont* new_font, const std::wstring& new_font_name, std::int32_t new_size,
                       std::int32_t cx, std::int32_t cy, const std::wstring& new_text)
{
    font = new_font;
    font_name = new_font_name;
    font_size = new_size;
    x = cx;
    y = cy;
    text = new_text;

    const text_extent extent = measure();
    const std::int32_t w = extent.right - extent.left;
    const std::int32_t h = extent.bottom - extent.top;
    x -= w / 2;
    y -= h / 2;
    return true;
}

void text_block::draw(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
{
    if (!font)
        return;
    draw_shadowed_text(text, *font, font_size, surface, x - xoff, y - yoff, colour, transparency,
                       shadow);
}

void text_block::draw_selection_frame(pixel_surface& surface, std::int32_t xoff,
                                      std::int32_t yoff) const
{
    const text_extent extent = measure();
    const std::int64_t left = static_cast<std::int64_t>(x) - xoff;
    const std::int64_t top = static_cast<std::int64_t>(y) - yoff;
    selection_frame::draw(surface, left, top, left + extent.right, top + extent.bottom);
}

bool text_block::hit_test(std::int32_t px, std::int32_t py) const
{
    const text_extent extent = measure();
    const std::int64_t X = px, Y = py;
    return static_cast<std::int64_t>(x) + extent.left <= X && X <= static_cast<std::int64_t>(x) + extent.right
        && static_cast<std::int64_t>(y) + extent.top <= Y && Y <= static_cast<std::int64_t>(y) + extent.bottom;
}

bool text_block::select_with_grab(std::int32_t px, std::int32_t py)
{
    selected = false;
    grab_x = 0;
    grab_y = 0;
    if (!hit_test(px, py))
        return false;
    const text_extent extent = measure();
    grab_x = px - (x + extent.left);
    grab_y = py - (y + extent.top);
    selected = true;
    return true;
}

} // namespace quorvel

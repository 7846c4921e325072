/*
 * Holds a caption's text, look and position, and draws, frames, hit-tests and moves it. x and y
 * are the point handed to the text drawing, and measure gives the text's extent relative to it,
 * worked out afresh at each call, so no stored size can go stale when the text or font changes.
 * Drawing and moving compute in 64 bits and narrow only after a range check.
 */
#include "elements/text_block.h"

#include <limits>

#include "elements/selection_frame.h"
#include "imaging/gfont.h"

namespace quorvel {

// A field missing from this comparison would let a change to it pass as no change.
bool text_settings::operator==(const text_settings& other) const
{
    return text == other.text && x == other.x && y == other.y && visible == other.visible && font == other.font
        && font_name == other.font_name && font_size == other.font_size && colour.red == other.colour.red
        && colour.green == other.colour.green && colour.blue == other.colour.blue
        && colour.alpha == other.colour.alpha && transparency == other.transparency && shadow == other.shadow;
}

text_settings text_block::settings() const
{
    // Matched by position, so the order must follow the fields of text_settings.
    return {text, x, y, visible, font, font_name, font_size, colour, transparency, shadow};
}

// Takes the position as it stands, without the centring setup does, so applying what settings()
// gave puts the caption back where it was.
void text_block::apply(const text_settings& wanted)
{
    text = wanted.text;
    x = wanted.x;
    y = wanted.y;
    visible = wanted.visible;
    font = wanted.font;
    font_name = wanted.font_name;
    font_size = wanted.font_size;
    colour = wanted.colour;
    transparency = wanted.transparency;
    shadow = wanted.shadow;
}

text_extent text_block::measure() const
{
    if (!font)
        return text_extent{};
    return measure_text(text, font->size_near(font_size));
}

bool text_block::setup(const gfont* new_font, const std::wstring& new_font_name, std::int32_t new_size,
                       std::int32_t cx, std::int32_t cy, const std::wstring& new_text)
{
    font = new_font;
    font_name = new_font_name;
    font_size = new_size;
    x = cx;
    y = cy;
    text = new_text;

    // measure reads the members, so text, font and size must be set by now.
    const text_extent extent = measure();
    const std::int32_t w = extent.right - extent.left;
    const std::int32_t h = extent.bottom - extent.top;
    // cx and cy are the wanted centre: with cx 100 and a width of 41, x becomes 100 - 20 = 80.
    x -= w / 2;
    y -= h / 2;
    return true;
}

void text_block::draw(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
{
    if (!font)
        return;
    // In 64 bits: a caption near the int range's ends lies far off any surface.
    const std::int64_t left = static_cast<std::int64_t>(x) - xoff;
    const std::int64_t top = static_cast<std::int64_t>(y) - yoff;
    // Checked before narrowing: x 2000000000 with xoff -2000000000 gives 4000000000, which would
    // wrap to -294967296 in 32 bits.
    if (left < std::numeric_limits<std::int32_t>::min() || left > std::numeric_limits<std::int32_t>::max()
        || top < std::numeric_limits<std::int32_t>::min() || top > std::numeric_limits<std::int32_t>::max())
        return;
    draw_shadowed_text(text, *font, font_size, surface, static_cast<std::int32_t>(left),
                       static_cast<std::int32_t>(top), colour, transparency, shadow);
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
    // Both edges count as inside: x 100 with an extent of 0 to 40 is hit from 100 to 140.
    return static_cast<std::int64_t>(x) + extent.left <= X && X <= static_cast<std::int64_t>(x) + extent.right
        && static_cast<std::int64_t>(y) + extent.top <= Y && Y <= static_cast<std::int64_t>(y) + extent.bottom;
}

std::pair<std::int64_t, std::int64_t> text_block::grab_origin() const
{
    const text_extent extent = measure();
    return {static_cast<std::int64_t>(x) + extent.left, static_cast<std::int64_t>(y) + extent.top};
}

bool text_block::move_position(std::int64_t new_x, std::int64_t new_y)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // Refused as a whole, so neither coordinate changes when one is out of range; false is also
    // the answer for a move to the same place.
    if (new_x < low || new_x > high || new_y < low || new_y > high)
        return false;
    const bool moved = new_x != x || new_y != y;
    x = static_cast<std::int32_t>(new_x);
    y = static_cast<std::int32_t>(new_y);
    return moved;
}

} // namespace quorvel

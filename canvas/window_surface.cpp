/*
 * Owns one off-screen bitmap and mirrors its size and pixel address in public fields; `bind` sets
 * the window that `make` and the window-painting calls use.
 */
#include "canvas/window_surface.h"

namespace quorvel {

void window_surface::release()
{
    bitmap.destroy();
    width = 0;
    height = 0;
    // The address pointed into the bitmap just destroyed.
    pixels = nullptr;
}

bool window_surface::make(std::int32_t new_width, std::int32_t new_height)
{
    // Clearing first means a failed create leaves 0 x 0 and null pixels.
    release();
    if (!bitmap.create(new_width, new_height, window))
        return false;
    width = bitmap.width();
    height = bitmap.height();
    pixels = bitmap.pixels();
    return true;
}

bool window_surface::bind(wxWindow* target, std::int32_t new_width, std::int32_t new_height)
{
    release();
    window = target;
    return make(new_width, new_height);
}

void window_surface::show()
{
    bitmap.paint(window, 0, 0);
}

void window_surface::show_parts(const std::vector<wxRect>& parts)
{
    bitmap.paint_parts(window, parts);
}

void window_surface::show_parts(wxDC& dc, const std::vector<wxRect>& parts)
{
    bitmap.paint_parts(dc, parts);
}

} // namespace quorvel

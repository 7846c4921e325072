#include "platform/pixel_bitmap.h"

#include <cairo.h>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/window.h>

namespace quorvel::platform {

pixel_bitmap::~pixel_bitmap()
{
    destroy();
}

bool pixel_bitmap::create(std::int32_t width, std::int32_t height)
{
    destroy();
    if (width <= 0 || height <= 0)
        return false;
    // RGB24 is one native-endian 32-bit word per pixel with the top byte unused,
    // which on little-endian is exactly our 0xAARRGGBB layout. Cairo checks the
    // size for overflow and hands back zeroed memory.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // The drawing code indexes rows as y * width, so rows must not be padded.
    if (cairo_image_surface_get_stride(surface) != width * 4) {
        cairo_surface_destroy(surface);
        return false;
    }
    surface_ = surface;
    pixels_ = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    width_ = width;
    height_ = height;
    return true;
}

void pixel_bitmap::destroy()
{
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
}

bool pixel_bitmap::paint(wxWindow* window, int x, int y) const
{
    if (!surface_ || !window)
        return false;
    wxClientDC dc(window);
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (!context)
        return false;
    auto* cr = static_cast<cairo_t*>(context->GetNativeContext());
    if (!cr)
        return false;

    // The words were written behind cairo's back.
    cairo_surface_mark_dirty(surface_);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, width_, height_);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_flush(cairo_get_target(cr));
    return true;
}

} // namespace quorvel::platform

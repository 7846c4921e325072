#include "platform/pixel_bitmap.h"

#include <cairo.h>
#include <cstring>
#include <limits>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/window.h>

namespace quorvel::platform {

namespace {

// RGB24 is one native-endian 32-bit word per pixel with the top byte unused, which on
// little-endian is exactly our 0xAARRGGBB layout. The drawing code indexes rows as
// y * width, so rows must not be padded.
bool usable(cairo_surface_t* surface, std::int32_t width)
{
    return surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
        && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
        && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24
        && cairo_image_surface_get_stride(surface) == width * 4 && cairo_image_surface_get_data(surface);
}

// Whether an image similar to the target would be shared with the X server. Byte counts
// past int32 are left to cairo's checked path for plain images.
bool can_share(cairo_surface_t* target, std::int32_t width, std::int32_t height)
{
    return cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_XLIB
        && std::int64_t(width) * height * 4 <= std::numeric_limits<std::int32_t>::max();
}

// Runs `use` with the cairo context of a device context.
template <typename action>
bool with_dc_context(wxDC& dc, const action& use)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cr = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    return cr && use(cr);
}

// Runs `use` with the cairo context of the window's client area.
template <typename action>
bool with_window_context(wxWindow* window, const action& use)
{
    // A window not on screen has no drawable of its own yet: GTK would hand out the
    // root window's, and the picture would land on the desktop.
    if (!window || !window->IsShownOnScreen() || !window->GTKGetDrawingWindow())
        return false;
    wxClientDC dc(window);
    return with_dc_context(dc, use);
}

} // namespace

pixel_bitmap::~pixel_bitmap()
{
    destroy();
}

bool pixel_bitmap::create(std::int32_t width, std::int32_t height, wxWindow* window)
{
    destroy();
    // Cairo's own limit for image surfaces; its shared-memory path does not check sizes.
    constexpr std::int32_t largest_side = 32767;
    if (width <= 0 || height <= 0 || width > largest_side || height > largest_side)
        return false;
    // An image "similar" to an X window's surface lives in memory the X server shares with
    // us, and the server copies from it directly; any other image is copied into fresh
    // shared memory on every paint.
    cairo_surface_t* surface = nullptr;
    bool shared = false;
    with_window_context(window, [&](cairo_t* cr) {
        cairo_surface_t* target = cairo_get_target(cr);
        shared = can_share(target, width, height);
        if (shared)
            surface = cairo_surface_create_similar_image(target, CAIRO_FORMAT_RGB24, width, height);
        return true;
    });
    if (!usable(surface, width)) {
        if (surface)
            cairo_surface_destroy(surface);
        // Cairo checks the size for overflow.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        shared = false;
    }
    if (!usable(surface, width)) {
        cairo_surface_destroy(surface);
        return false;
    }
    surface_ = surface;
    shared_ = shared;
    pixels_ = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    width_ = width;
    height_ = height;
    // Shared memory may come from a pool that held an earlier picture.
    std::memset(pixels_, 0, std::size_t(width) * std::size_t(height) * 4);
    cairo_surface_mark_dirty(surface_);
    return true;
}

void pixel_bitmap::destroy()
{
    if (surface_)
        cairo_surface_destroy(surface_);
    if (staging_)
        cairo_surface_destroy(staging_);
    surface_ = nullptr;
    staging_ = nullptr;
    shared_ = false;
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
}

cairo_surface_t* pixel_bitmap::source_for(cairo_surface_t* target, const std::vector<wxRect>& parts) const
{
    // The words were written behind cairo's back.
    cairo_surface_mark_dirty(surface_);
    if (shared_ || !can_share(target, width_, height_))
        return surface_;
    // Made before the window could be drawn on: one shared image kept from paint to paint
    // costs a copy, where cairo's own path would map fresh shared memory every time.
    if (!staging_) {
        cairo_surface_t* staging = cairo_surface_create_similar_image(target, CAIRO_FORMAT_RGB24, width_, height_);
        if (!usable(staging, width_)) {
            if (staging)
                cairo_surface_destroy(staging);
            return surface_;
        }
        staging_ = staging;
    }
    // Waits until the server has read the previous picture out of it.
    cairo_surface_flush(staging_);
    auto* staged = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(staging_));
    for (const wxRect& part : parts)
        for (int y = part.GetTop(); y <= part.GetBottom(); ++y)
            std::memcpy(staged + std::size_t(y) * std::size_t(width_) + std::size_t(part.GetLeft()),
                        pixels_ + std::size_t(y) * std::size_t(width_) + std::size_t(part.GetLeft()),
                        std::size_t(part.GetWidth()) * 4);
    cairo_surface_mark_dirty(staging_);
    return staging_;
}

bool pixel_bitmap::paint_on(cairo_t* cr, const std::vector<wxRect>& wanted, int x, int y) const
{
    // Only what lies on the buffer.
    std::vector<wxRect> parts;
    for (const wxRect& part : wanted) {
        const wxRect inside = part.Intersect(wxRect(0, 0, width_, height_));
        if (!inside.IsEmpty())
            parts.push_back(inside);
    }
    if (parts.empty())
        return true;
    cairo_surface_t* source = source_for(cairo_get_target(cr), parts);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    for (const wxRect& part : parts)
        cairo_rectangle(cr, x + part.GetLeft(), y + part.GetTop(), part.GetWidth(), part.GetHeight());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_flush(cairo_get_target(cr));
    // The caller writes the words again next, so the server must be done reading them.
    // A staging copy is waited for before it is next overwritten instead.
    if (source == surface_)
        cairo_surface_flush(surface_);
    return true;
}

bool pixel_bitmap::paint(wxWindow* window, int x, int y) const
{
    if (!surface_)
        return false;
    return with_window_context(window,
                               [&](cairo_t* cr) { return paint_on(cr, {wxRect(0, 0, width_, height_)}, x, y); });
}

bool pixel_bitmap::paint_parts(wxWindow* window, const std::vector<wxRect>& parts) const
{
    if (!surface_)
        return false;
    return with_window_context(window, [&](cairo_t* cr) { return paint_on(cr, parts, 0, 0); });
}

bool pixel_bitmap::paint_parts(wxDC& dc, const std::vector<wxRect>& parts) const
{
    if (!surface_)
        return false;
    return with_dc_context(dc, [&](cairo_t* cr) { return paint_on(cr, parts, 0, 0); });
}

} // namespace quorvel::platform

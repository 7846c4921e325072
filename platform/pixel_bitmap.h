#pragma once
#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;
struct _cairo;
struct _cairo_surface;

namespace quorvel::platform {

// A top-down buffer of 0xAARRGGBB words that is painted onto a window in one
// piece, without converting pixels: our stand-in for a 32-bit DIB section.
// The alpha byte is ignored when painting.
class pixel_bitmap {
public:
    pixel_bitmap() = default;
    ~pixel_bitmap();
    pixel_bitmap(const pixel_bitmap&) = delete;
    pixel_bitmap& operator=(const pixel_bitmap&) = delete;

    // Replaces the buffer by a zeroed one of width x height words; false (and
    // no buffer) when a side is not positive or the memory cannot be had. Given
    // the window it will be painted on, the buffer is memory the display shares,
    // so a paint copies nothing on our side.
    bool create(std::int32_t width, std::int32_t height, wxWindow* window = nullptr);
    void destroy();

    bool exists() const { return surface_ != nullptr; }
    std::uint32_t* pixels() const { return pixels_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // Whether the buffer is the display's shared memory (see create).
    bool shared_with_display() const { return shared_; }

    // Copies the whole buffer, unscaled, to the client area of window with its
    // top-left corner at (x, y), and returns once the display has read it. False
    // when there is nothing to paint or the window cannot be drawn on.
    bool paint(wxWindow* window, int x = 0, int y = 0) const;
    // Copies only these parts of the buffer to the same places in the window's client
    // area (the buffer's top-left corner at the client's), e.g. what a change touched.
    bool paint_parts(wxWindow* window, const std::vector<wxRect>& parts) const;
    // The same from a paint handler, through its device context.
    bool paint_parts(wxDC& dc, const std::vector<wxRect>& parts) const;

private:
    // What to paint from: the buffer itself, or a shared copy of it holding the parts.
    _cairo_surface* source_for(_cairo_surface* target, const std::vector<wxRect>& parts) const;
    bool paint_on(_cairo* cr, const std::vector<wxRect>& parts, int x, int y) const;

    _cairo_surface* surface_ = nullptr;
    bool shared_ = false;
    mutable _cairo_surface* staging_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

} // namespace quorvel::platform

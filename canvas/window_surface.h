#pragma once
#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

#include "imaging/pixel_surface.h"
#include "platform/pixel_bitmap.h"

class wxDC;
class wxWindow;

namespace quorvel {

// A 32-bit top-down off-screen bitmap bound to one window and copied to it in
// one piece. The canvas and the preview panel each draw into one.
class window_surface {
public:
    window_surface() = default;
    ~window_surface() { release(); }
    window_surface(const window_surface&) = delete;
    window_surface& operator=(const window_surface&) = delete;

    // Frees the bitmap; the window stays remembered.
    void release();
    // A new zeroed bitmap of width x height for the bound window; on failure
    // the surface has no pixels and false is returned.
    bool make(std::int32_t width, std::int32_t height);
    bool bind(wxWindow* target, std::int32_t width, std::int32_t height);
    // Copies the whole bitmap to the window's client area at (0, 0), unscaled.
    void show();
    // Copies only these parts, each to its own place.
    void show_parts(const std::vector<wxRect>& parts);
    // The same from a paint handler, through its device context.
    void show_parts(wxDC& dc, const std::vector<wxRect>& parts);

    // The drawing code's view of the bitmap; empty when released.
    pixel_surface as_pixel_surface() const { return {pixels, width, height}; }

    wxWindow* window = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t* pixels = nullptr;  // width * height words, row 0 at the top

private:
    platform::pixel_bitmap bitmap;
};

} // namespace quorvel

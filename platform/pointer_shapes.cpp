/*
 * Turns a pointer shape into a wxCursor. Shapes that wxWidgets has in stock are returned directly;
 * the diagonal and grab shapes are first looked up by name in the desktop's theme through GDK
 * functions found at run time, and copied pixel by pixel into a wxImage. An empty image means the
 * theme gave nothing, and pointer_for then draws the diagonal arrow itself or settles for the
 * stock hand. The hot spot travels with the image as two options.
 */
#include "platform/pointer_shapes.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

#include <wx/image.h>

namespace quorvel::platform {

namespace {

// GDK's development headers are not part of the build; the library is loaded by wxWidgets.
template <class function>
function library_function(const char* name)
{
    // Null when no loaded library has the name. The caller must give the function's exact type,
    // since nothing checks it.
    return reinterpret_cast<function>(dlsym(RTLD_DEFAULT, name));
}

// The theme's picture of a named pointer with its hot spot; an empty image without one.
wxImage themed_pointer(const char* name)
{
    const auto display = library_function<void* (*)()>("gdk_display_get_default");
    const auto by_name = library_function<void* (*)(void*, const char*)>("gdk_cursor_new_from_name");
    const auto image_of = library_function<void* (*)(void*)>("gdk_cursor_get_image");
    const auto width = library_function<int (*)(void*)>("gdk_pixbuf_get_width");
    const auto height = library_function<int (*)(void*)>("gdk_pixbuf_get_height");
    const auto channels = library_function<int (*)(void*)>("gdk_pixbuf_get_n_channels");
    const auto stride = library_function<int (*)(void*)>("gdk_pixbuf_get_rowstride");
    const auto bytes = library_function<const std::uint8_t* (*)(void*)>("gdk_pixbuf_get_pixels");
    const auto option = library_function<const char* (*)(void*, const char*)>("gdk_pixbuf_get_option");
    const auto release = library_function<void (*)(void*)>("g_object_unref");
    // One missing function is enough to give up, so everything below can call them without further
    // checks.
    if (!display || !by_name || !image_of || !width || !height || !channels || !stride || !bytes || !option
        || !release)
        return wxImage();
    void* shown_on = display();
    void* cursor = shown_on ? by_name(shown_on, name) : nullptr;
    // The cursor and the picture each come with a reference of our own, released at the end
    // whether or not the picture could be used.
    void* pixbuf = cursor ? image_of(cursor) : nullptr;
    wxImage image;
    // Only four channels are taken, as the loop reads a red, green, blue and alpha byte for each
    // pixel.
    if (pixbuf && channels(pixbuf) == 4 && width(pixbuf) > 0 && height(pixbuf) > 0) {
        const int w = width(pixbuf), h = height(pixbuf), row = stride(pixbuf);
        const std::uint8_t* from = bytes(pixbuf);
        // Left uncleared, since the loop writes each pixel.
        image.Create(w, h, false);
        image.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows may be padded, so the offset goes by the row stride and not by w * 4.
                const std::uint8_t* p = from + std::size_t(y) * std::size_t(row) + std::size_t(x) * 4;
                image.SetRGB(x, y, p[0], p[1], p[2]);
                image.SetAlpha(x, y, p[3]);
            }
        const char* hot_x = option(pixbuf, "x_hot");
        const char* hot_y = option(pixbuf, "y_hot");
        // A theme that names no hot spot gets the middle: 12 for a picture 24 wide.
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hot_x ? std::atoi(hot_x) : w / 2);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hot_y ? std::atoi(hot_y) : h / 2);
    }
    if (pixbuf)
        release(pixbuf);
    if (cursor)
        release(cursor);
    return image;
}

// A diagonal double arrow, black edged in white, for desktops without a theme.
wxImage drawn_diagonal(bool rising)
{
    constexpr int size = 17;
    wxImage image(size, size, true);
    image.InitAlpha();
    // InitAlpha makes the image opaque, so the background has to be cleared to transparent by
    // hand.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, 0);
    // Marks one pixel, mirrored left to right for the rising arrow: (2, 2) lands on (14, 2). Marks
    // off the image are dropped.
    auto dot = [&](int x, int y, std::uint8_t grey) {
        const int column = rising ? size - 1 - x : x;
        if (column < 0 || column >= size || y < 0 || y >= size)
            return;
        // Untouched pixels are black too but transparent, so the alpha test is what tells the
        // arrow from the background.
        if (grey == 255 && image.GetAlpha(column, y) && image.GetRed(column, y) == 0)
            return;  // the outline never covers the arrow
        image.SetRGB(column, y, grey, grey, grey);
        image.SetAlpha(column, y, 255);
    };
    // Draws the shaft from (2, 2) to (14, 14), then two bars of six pixels at each end as heads. A
    // grow of 1 widens each line by a pixel on both sides, which keeps all marks within 1 to 15.
    auto arrow = [&](std::uint8_t grey, int grow) {
        for (int i = 2; i <= 14; ++i)
            for (int d = -grow; d <= grow; ++d)
                dot(i + d, i, grey);
        for (int i = 0; i < 6; ++i)
            for (int d = -grow; d <= grow; ++d) {
                dot(2 + i, 2 + d, grey);
                dot(2 + d, 2 + i, grey);
                dot(14 - i, 14 + d, grey);
                dot(14 + d, 14 - i, grey);
            }
    };
    // Black goes first: the white pass is three pixels wide and relies on finding the arrow there
    // to spare it.
    arrow(0, 0);
    arrow(255, 1);
    // 17 / 2 is 8, the middle of the shaft, which mirroring leaves in place.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, size / 2);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, size / 2);
    return image;
}

} // namespace

wxCursor pointer_for(pointer_shape shape)
{
    switch (shape) {
    case pointer_shape::resize_across:
        return wxCursor(wxCURSOR_SIZEWE);
    case pointer_shape::resize_up_down:
        return wxCursor(wxCURSOR_SIZENS);
    case pointer_shape::resize_falling:
    case pointer_shape::resize_rising: {
        const bool rising = shape == pointer_shape::resize_rising;
        wxImage image = themed_pointer(rising ? "nesw-resize" : "nwse-resize");
        if (!image.IsOk())
            image = drawn_diagonal(rising);
        return wxCursor(image);
    }
    case pointer_shape::grab:
    case pointer_shape::grabbing: {
        const wxImage image = themed_pointer(shape == pointer_shape::grab ? "grab" : "grabbing");
        return image.IsOk() ? wxCursor(image) : wxCursor(wxCURSOR_HAND);
    }
    case pointer_shape::arrow:
        break;
    }
    // Also reached by a value outside the enumeration.
    return wxCursor(wxCURSOR_ARROW);
}

} // namespace quorvel::platform

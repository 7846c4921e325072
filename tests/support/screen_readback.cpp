/*
 * Copies the top-left part of a window or of the screen into a bitmap through copy_from and
 * returns it as an image, whose pixels rgb_at packs into words.
 */
#include "support/screen_readback.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

namespace quorvel::testing {
namespace {

wxImage copy_from(wxDC& source, int width, int height)
{
    wxBitmap copy(width, height, 24);
    {
        // The inner block ends the memory context before the conversion, so the bitmap is no
        // longer selected into it when it is read.
        wxMemoryDC memory(copy);
        memory.Blit(0, 0, width, height, &source, 0, 0);
    }
    return copy.ConvertToImage();
}

} // namespace

wxImage read_window(wxWindow* window, int width, int height)
{
    wxClientDC screen(window);
    return copy_from(screen, width, height);
}

wxImage read_screen(int width, int height)
{
    wxScreenDC screen;
    return copy_from(screen, width, height);
}

std::uint32_t rgb_at(const wxImage& picture, int x, int y)
{
    return std::uint32_t(picture.GetRed(x, y)) << 16 | std::uint32_t(picture.GetGreen(x, y)) << 8 |
           std::uint32_t(picture.GetBlue(x, y));
}

} // namespace quorvel::testing

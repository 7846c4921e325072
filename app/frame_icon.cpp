#include "app/frame_icon.h"

#include <wx/bitmap.h>

namespace quorvel {

wxImage make_frame_icon_image()
{
    struct rgb { unsigned char r, g, b; };
    const rgb quadrants[2][2] = {
        {{0xAF, 0x46, 0x46}, {0x46, 0x76, 0xAF}},
        {{0x4E, 0xAF, 0x46}, {0xE7, 0xD0, 0x73}},
    };
    wxImage icon(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const rgb& c = quadrants[y / 16][x / 16];
            icon.SetRGB(x, y, c.r, c.g, c.b);
        }
    return icon;
}

wxIcon make_frame_icon()
{
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(make_frame_icon_image()));
    return icon;
}

} // namespace quorvel

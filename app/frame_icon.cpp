/*
 * Decodes the built-in PNG icons by looking them up by size, and gathers those that decode into
 * one bundle.
 */
#include "app/frame_icon.h"

#include <wx/bitmap.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "app/embedded_file.h"

namespace quorvel {

wxImage frame_icon_image(int size)
{
    // wxImage cannot read PNG without this handler. The test keeps it from being added twice;
    // wxImage owns it afterwards.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    for (std::size_t i = 0; i < frame_icon_pngs_count; ++i) {
        const embedded_file& png = frame_icon_pngs[i];
        if (png.size != size)
            continue;
        wxMemoryInputStream stream(png.bytes, png.length);
        return wxImage(stream, wxBITMAP_TYPE_PNG);
    }
    return wxImage();
}

wxIconBundle make_frame_icons()
{
    wxIconBundle icons;
    for (std::size_t i = 0; i < frame_icon_pngs_count; ++i) {
        const wxImage image = frame_icon_image(frame_icon_pngs[i].size);
        // A picture that fails to decode is left out, and the others still make a bundle.
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        icons.AddIcon(icon);
    }
    return icons;
}

} // namespace quorvel

#pragma once
#include <wx/iconbndl.h>
#include <wx/image.h>

namespace quorvel {

// Moodwall's icon at one of the sizes built into the program (16, 24, 32, 48,
// 64, 128 and 256 pixels), rendered from the same SVG as the installed icons;
// an invalid image for any other size.
wxImage frame_icon_image(int size);
// Every built-in size, for the window manager to choose from.
wxIconBundle make_frame_icons();

} // namespace quorvel

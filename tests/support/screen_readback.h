// What windows show, read back from the X server's screen.
#pragma once
#include <cstdint>

#include <wx/image.h>

class wxWindow;

namespace quorvel::testing {

// The top-left width x height pixels of the window's client area as shown now.
wxImage read_window(wxWindow* window, int width, int height);

// The top-left width x height pixels of the whole screen, whatever window covers them.
wxImage read_screen(int width, int height);

// The pixel as 0xRRGGBB.
std::uint32_t rgb_at(const wxImage& picture, int x, int y);

} // namespace quorvel::testing

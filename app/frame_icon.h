#pragma once
#include <wx/icon.h>
#include <wx/image.h>

namespace quorvel {

// The 32 x 32 application icon in four 16 x 16 quadrants:
// #AF4646 top left, #4676AF top right, #4EAF46 bottom left, #E7D073 bottom right.
wxImage make_frame_icon_image();
wxIcon make_frame_icon();

} // namespace quorvel

#pragma once
#include <wx/cursor.h>

namespace quorvel::platform {

// The pointer shapes the board needs.
enum class pointer_shape {
    arrow,
    resize_across,    // a left or right edge
    resize_up_down,   // a top or bottom edge
    resize_falling,   // the top-left or bottom-right corner
    resize_rising,    // the top-right or bottom-left corner
    grab,             // ready to pan the view
    grabbing,         // panning
};

// The pointer for a shape, as the desktop's cursor theme draws it where it has one. wxGTK
// gives the diagonal stock shapes the four-way move arrows, so those come from the theme
// by name, or are drawn here.
wxCursor pointer_for(pointer_shape shape);

} // namespace quorvel::platform

#pragma once
#include <cstdint>
#include <string>

#include <wx/panel.h>

#include "canvas/window_surface.h"
#include "imaging/display_picture.h"
#include "imaging/resampled_picture.h"

namespace quorvel {

// Preview of the picture selected in the file browser, fitted into the centred
// square of the pane on grey. It paints only through its surface, which the frame
// shows again on every paint and idle event.
class mw_preview_panel : public wxPanel {
public:
    explicit mw_preview_panel(wxWindow* parent);

    // Reads the picture file anew and draws it into the surface; an unreadable
    // file leaves the pane grey and `path` empty. Takes a copy: callers may pass `path`.
    void show_picture(std::wstring picture_path);

    static constexpr std::uint32_t background = 0xFF808080;

    wxWindow* window = nullptr;
    // The picture as decoded: at its own size, its words shared with any block showing the
    // same file; a large JPEG at the smallest DCT scale that covers the pane.
    resampled_picture picture;
    // The sides of the whole picture, by which it is placed.
    picture_sides whole;
    window_surface surface;
    std::wstring path;

private:
    // Reads `path` for the pane's size; an unreadable file empties `path`.
    void read_picture();
    // Fills the surface with grey and draws the picture read last, fitted, over a
    // checkerboard where it has alpha.
    void draw_picture();
    void on_size(wxSizeEvent& event);
    void on_erase_background(wxEraseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

#pragma once
#include <wx/panel.h>

namespace quorvel {

class mw_application;

// Preview of the picture selected in the file browser.
class mw_preview_panel : public wxPanel {
public:
    explicit mw_preview_panel(mw_application* frame);

    // Stands in for the pane's window_surface: the frame re-shows it on paint and idle.
    struct pending_surface {
        void show() {}
    };

    mw_application* frame = nullptr;
    pending_surface surface;
};

} // namespace quorvel

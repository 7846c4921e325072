#pragma once
#include <wx/panel.h>

namespace quorvel {

class mw_application;

// List of all board items.
class mw_element_panel : public wxPanel {
public:
    explicit mw_element_panel(mw_application* frame);

    // Rebuilds the rows from the board.
    void refresh();

    mw_application* frame = nullptr;
};

} // namespace quorvel

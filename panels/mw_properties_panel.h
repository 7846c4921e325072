#pragma once
#include <wx/panel.h>

namespace quorvel {

class mw_application;

// Property sheet of the selected board item.
class mw_properties_panel : public wxPanel {
public:
    explicit mw_properties_panel(mw_application* frame);

    // Re-reads the selected item into the sheet.
    void refresh();

    mw_application* frame = nullptr;
};

} // namespace quorvel

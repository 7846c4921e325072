#pragma once
#include <wx/panel.h>

namespace quorvel {

class mw_application;

// File browser over the local drives.
class mw_file_panel : public wxPanel {
public:
    explicit mw_file_panel(mw_application* frame);

    mw_application* frame = nullptr;
};

} // namespace quorvel

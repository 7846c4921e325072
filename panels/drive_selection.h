#pragma once
#include <wx/combobox.h>

#include "panels/mw_file_panel.h"

namespace quorvel {

// The drive drop-down at the top of the file browser.
class mw_file_panel::drive_selection : public wxComboBox {
public:
    static constexpr int window_id = 600;

    explicit drive_selection(mw_file_panel* owner);

    mw_file_panel* panel = nullptr;

private:
    void on_selected(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

#pragma once
#include <wx/listctrl.h>

#include "panels/mw_file_panel.h"

namespace quorvel {

// The file browser's one-column list of folders and pictures; its rows point at
// the panel's entries.
class mw_file_panel::file_list_ctrl : public wxListCtrl {
public:
    static constexpr int window_id = 500;

    explicit file_list_ctrl(mw_file_panel* owner);

    mw_file_panel* panel = nullptr;

private:
    void on_item_selected(wxListEvent& event);
    void on_item_activated(wxListEvent& event);
    void on_begin_drag(wxListEvent& event);

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

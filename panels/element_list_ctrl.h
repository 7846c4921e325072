#pragma once
#include <wx/listctrl.h>

#include "panels/mw_element_panel.h"

namespace quorvel {

// The one-column list of board items; hands its row events to the panel.
class mw_element_panel::element_list_ctrl : public wxListCtrl {
public:
    static constexpr int window_id = 3000;

    explicit element_list_ctrl(mw_element_panel* owner);

    mw_element_panel* panel = nullptr;

private:
    void on_item_selected(wxListEvent& event);
    void on_item_deselected(wxListEvent& event);
    void on_item_activated(wxListEvent& event);
    void on_item_right_click(wxListEvent& event);
    void on_key_down(wxListEvent& event);

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

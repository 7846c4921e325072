/*
 * Tells the owning file panel that a drive was picked. The event itself goes unread, because the
 * panel asks the box for its current selection and looks up the root by that index.
 */
#include "panels/drive_selection.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_file_panel::drive_selection, wxComboBox)
    EVT_COMBOBOX(mw_file_panel::drive_selection::window_id, mw_file_panel::drive_selection::on_selected)
wxEND_EVENT_TABLE()

mw_file_panel::drive_selection::drive_selection(mw_file_panel* owner)
    : wxComboBox(owner, window_id, "Drive Selection", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                 wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox"),
      panel(owner)
{
}

void mw_file_panel::drive_selection::on_selected(wxCommandEvent&)
{
    panel->on_drive_selected();
}

} // namespace quorvel

/*
 * Passes selection, activation and drag events of the file list to the owning panel as row
 * numbers. The panel finds the entry behind a row through the item data it stored there.
 */
#include "panels/file_list_ctrl.h"

#include <wx/intl.h>

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_file_panel::file_list_ctrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(mw_file_panel::file_list_ctrl::window_id, mw_file_panel::file_list_ctrl::on_item_selected)
    EVT_LIST_ITEM_ACTIVATED(mw_file_panel::file_list_ctrl::window_id, mw_file_panel::file_list_ctrl::on_item_activated)
    EVT_LIST_BEGIN_DRAG(mw_file_panel::file_list_ctrl::window_id, mw_file_panel::file_list_ctrl::on_begin_drag)
wxEND_EVENT_TABLE()

mw_file_panel::file_list_ctrl::file_list_ctrl(mw_file_panel* owner)
    : wxListCtrl(owner, window_id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL,
                 wxDefaultValidator, "listCtrl"),
      panel(owner)
{
    // This width is provisional: the panel's fit_to replaces it with one worked out from the
    // panel's size.
    InsertColumn(0, _("Files"), wxLIST_FORMAT_LEFT, 100);
}

void mw_file_panel::file_list_ctrl::on_item_selected(wxListEvent& event)
{
    // Selecting shows a picture but does not enter a folder; that takes activation.
    panel->on_item_selected(event.GetIndex());
}

void mw_file_panel::file_list_ctrl::on_item_activated(wxListEvent& event)
{
    panel->on_item_activated(event.GetIndex());
}

void mw_file_panel::file_list_ctrl::on_begin_drag(wxListEvent& event)
{
    panel->on_begin_drag(event.GetIndex());
}

} // namespace quorvel

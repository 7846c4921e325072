/*
 * Receives the list's row and key events and hands them to the owning panel, which does the work.
 * The event table matches on window_id, the same id the constructor gives the control, so the two
 * must stay equal for the handlers to run.
 */
#include "panels/element_list_ctrl.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_element_panel::element_list_ctrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(mw_element_panel::element_list_ctrl::window_id,
                           mw_element_panel::element_list_ctrl::on_item_selected)
    EVT_LIST_ITEM_DESELECTED(mw_element_panel::element_list_ctrl::window_id,
                             mw_element_panel::element_list_ctrl::on_item_deselected)
    EVT_LIST_ITEM_ACTIVATED(mw_element_panel::element_list_ctrl::window_id,
                            mw_element_panel::element_list_ctrl::on_item_activated)
    EVT_LIST_ITEM_RIGHT_CLICK(mw_element_panel::element_list_ctrl::window_id,
                              mw_element_panel::element_list_ctrl::on_item_right_click)
    EVT_LIST_KEY_DOWN(mw_element_panel::element_list_ctrl::window_id,
                      mw_element_panel::element_list_ctrl::on_key_down)
wxEND_EVENT_TABLE()

mw_element_panel::element_list_ctrl::element_list_ctrl(mw_element_panel* owner)
    : wxListCtrl(owner, window_id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_NO_SORT_HEADER | wxSUNKEN_BORDER, wxDefaultValidator,
                 "listCtrl"),
      panel(owner)
{
}

void mw_element_panel::element_list_ctrl::on_item_selected(wxListEvent& event)
{
    panel->on_item_selected(event.GetIndex());
}

void mw_element_panel::element_list_ctrl::on_item_deselected(wxListEvent& event)
{
    // The panel does not use this row number; it reads from the list which rows are still
    // selected.
    panel->on_item_deselected(event.GetIndex());
}

void mw_element_panel::element_list_ctrl::on_item_activated(wxListEvent& event)
{
    panel->on_item_activated(event.GetIndex());
}

void mw_element_panel::element_list_ctrl::on_item_right_click(wxListEvent& event)
{
    panel->on_item_right_click(event.GetIndex(), event.GetPoint());
}

void mw_element_panel::element_list_ctrl::on_key_down(wxListEvent& event)
{
    const int key = event.GetKeyCode();
    // The numeric pad's Delete has a key code of its own, so both are tested. Other keys are
    // skipped to let the list's own handling, such as moving with the arrows, go on.
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
        panel->on_delete_key();
    else
        event.Skip();
}

} // namespace quorvel

#include "panels/mw_element_panel.h"

#include <algorithm>

#include <wx/menu.h>

#include "app/mw_application.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "panels/board_item_rows.h"
#include "panels/element_list_ctrl.h"
#include "panels/mw_properties_panel.h"

namespace quorvel {

namespace {
// The column stays a little narrower than the list so no horizontal scroll bar appears.
constexpr int column_margin = 8;
const long highlight_states = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
} // namespace

wxBEGIN_EVENT_TABLE(mw_element_panel, wxPanel)
    EVT_SIZE(mw_element_panel::on_size)
    EVT_MENU(mw_element_panel::prioritize_command, mw_element_panel::on_prioritize)
    EVT_MENU(mw_element_panel::delete_command, mw_element_panel::on_delete)
    EVT_MENU(mw_element_panel::use_original_size_command, mw_element_panel::on_use_original_size)
wxEND_EVENT_TABLE()

mw_element_panel::mw_element_panel(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
              wxCLIP_SIBLINGS | wxALWAYS_SHOW_SB | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW | wxWANTS_CHARS,
              "panel"),
      frame(owner)
{
    list_ctrl = new element_list_ctrl(this);
    list_ctrl->InsertColumn(0, "Board Items");
    fit_to(GetClientSize());
}

void mw_element_panel::fit_to(const wxSize& size)
{
    list_ctrl->SetSize(size);
    // A negative width would ask the list to size the column itself.
    list_ctrl->SetColumnWidth(0, std::max(0, size.GetWidth() - column_margin));
}

void mw_element_panel::refresh()
{
    if (!frame->canvas)
        return;
    const std::vector<board_item_row> rows =
        board_item_rows(*frame->canvas->image_blocks, *frame->canvas->text_blocks);
    filling = true;
    list_ctrl->Freeze();
    list_ctrl->DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long row = list_ctrl->InsertItem(static_cast<long>(i), rows[i].text);
        if (rows[i].highlighted)
            list_ctrl->SetItemState(row, highlight_states, highlight_states);
    }
    list_ctrl->Thaw();
    filling = false;
}

void mw_element_panel::on_item_selected(long row)
{
    if (filling || !frame->canvas)
        return;
    image_block_list& images = *frame->canvas->image_blocks;
    text_block_list& texts = *frame->canvas->text_blocks;
    const board_item item = board_item_at(row, images.blocks().size(), texts.blocks().size());
    if (item.type == board_item::kind::image) {
        texts.deselect_all();
        images.select(item.index);
    } else if (item.type == board_item::kind::text) {
        images.deselect_all();
        texts.select(item.index);
    }
    if (frame->ready) {
        frame->properties_panel->refresh();
        frame->canvas->compose();
    }
}

void mw_element_panel::on_item_activated(long)
{
    if (!board_has_selection())
        return;
    frame->canvas->prioritize_selection();
    // The stacking order is saved with the project.
    frame->mark_modified();
}

void mw_element_panel::on_item_right_click(long row, const wxPoint& at)
{
    on_item_selected(row);
    show_context_menu(at);
}

void mw_element_panel::show_context_menu(const wxPoint& at)
{
    if (!frame->canvas)
        return;
    wxMenu menu;
    if (frame->canvas->text_blocks->selected()) {
        menu.Append(delete_command, "&Delete Text", "");
    } else if (frame->canvas->image_blocks->selected()) {
        menu.Append(prioritize_command, "&Prioritize Image", "");
        menu.Append(use_original_size_command, "&Use Original Size", "");
        menu.Append(delete_command, "&Delete Image", "");
    } else {
        return;
    }
    if (menu_presenter)
        menu_presenter(menu, at);
    else
        PopupMenu(&menu, at);
}

bool mw_element_panel::board_has_selection() const
{
    return frame->canvas && (frame->canvas->image_blocks->selected() || frame->canvas->text_blocks->selected());
}

void mw_element_panel::on_size(wxSizeEvent& event)
{
    fit_to(event.GetSize());
}

// The item commands change what is saved, so each one marks the board modified;
// the canvas operations themselves leave the flag alone.
void mw_element_panel::on_prioritize(wxCommandEvent&)
{
    if (!board_has_selection())
        return;
    frame->canvas->prioritize_selection();
    frame->mark_modified();
}

void mw_element_panel::on_delete(wxCommandEvent&)
{
    if (!board_has_selection())
        return;
    frame->canvas->delete_selection();
    frame->mark_modified();
}

void mw_element_panel::on_use_original_size(wxCommandEvent&)
{
    if (!frame->canvas || !frame->canvas->image_blocks->selected())
        return;
    frame->canvas->restore_picture_size();
    frame->mark_modified();
}

} // namespace quorvel

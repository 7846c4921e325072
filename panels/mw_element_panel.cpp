/*
 * Keeps the list of board items and the board's selection in step, both ways. From board to list,
 * refresh replaces the rows if their texts differ and then sets the highlight, with filling raised
 * so that the resulting events are ignored. From list to board, row events reach follow_list,
 * which gathers the highlighted rows into a new selection for edits. Activation, the Delete key
 * and the menu commands act on the selection held by edits, not on a row number.
 */
#include "panels/mw_element_panel.h"

#include <algorithm>

#include <wx/menu.h>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "panels/board_item_rows.h"
#include "panels/element_list_ctrl.h"

namespace quorvel {

namespace {
// The column stays a little narrower than the list so no horizontal scroll bar appears.
constexpr int column_margin = 8;
// Serves as both state and mask in SetItemState, so the two flags are set together.
const long highlight_states = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
} // namespace

wxBEGIN_EVENT_TABLE(mw_element_panel, wxPanel)
    EVT_SIZE(mw_element_panel::on_size)
    EVT_MENU(mw_element_panel::prioritize_command, mw_element_panel::on_prioritize)
    EVT_MENU(mw_element_panel::delete_command, mw_element_panel::on_delete)
    EVT_MENU(mw_element_panel::use_original_size_command, mw_element_panel::on_use_original_size)
wxEND_EVENT_TABLE()

mw_element_panel::mw_element_panel(wxWindow* parent, board_edits& board_edits)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
              wxCLIP_SIBLINGS | wxALWAYS_SHOW_SB | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW | wxWANTS_CHARS,
              "panel"),
      edits(board_edits)
{
    // The list and its column 0 must exist before fit_to, which sizes them both.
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
    const board_document& board = edits.board();
    const std::vector<board_item_row> rows = board_item_rows(*board.image_blocks, *board.text_blocks, edits.selection());
    // Comparing the counts first keeps the loop from asking for a row the list lacks. Two pictures
    // with the same shown name may change places without a rebuild; the rows still fit, as an item
    // is looked up by position.
    bool same_rows = static_cast<long>(rows.size()) == list_ctrl->GetItemCount();
    for (std::size_t i = 0; same_rows && i < rows.size(); ++i)
        same_rows = list_ctrl->GetItemText(static_cast<long>(i)).ToStdWstring() == rows[i].text;
    // Raised before any call that can send selection events. Otherwise follow_list would read a
    // half-updated highlight and write it back as the board's selection.
    filling = true;
    if (!same_rows) {
        list_ctrl->Freeze();
        list_ctrl->DeleteAllItems();
        for (std::size_t i = 0; i < rows.size(); ++i)
            list_ctrl->InsertItem(static_cast<long>(i), rows[i].text);
        list_ctrl->Thaw();
    }
    // Only the highlight changes when the same rows stay: the list may be inside the
    // handler of its own selection event, where it must not lose its rows.
    // The first selected row takes the focus.
    bool focused = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long row = static_cast<long>(i);
        const bool shown = list_ctrl->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
        if (rows[i].highlighted) {
            // With rows 2 and 5 highlighted, row 2 gets selection and focus. Row 5 gets a mask of
            // the selected flag alone, which leaves the focus as it is.
            list_ctrl->SetItemState(row, focused ? wxLIST_STATE_SELECTED : highlight_states,
                                    focused ? wxLIST_STATE_SELECTED : highlight_states);
            focused = true;
        } else if (shown) {
            list_ctrl->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        }
    }
    filling = false;
}

void mw_element_panel::on_item_selected(long row)
{
    // A negative row must not go further, as follow_list reads -1 as "no extra row".
    if (row >= 0)
        follow_list(row);
}

void mw_element_panel::on_item_deselected(long)
{
    follow_list(-1);
}

void mw_element_panel::follow_list(long also)
{
    // A row the list does not have names no item: nothing changes.
    if (filling || also >= list_ctrl->GetItemCount())
        return;
    const board_document& board = edits.board();
    item_selection chosen;
    for (long row = 0; row < list_ctrl->GetItemCount(); ++row) {
        // `also` counts even if the list does not report it as selected yet. With rows 1 and 3
        // selected and `also` 4, the items of rows 1, 3 and 4 are chosen.
        if (row != also && list_ctrl->GetItemState(row, wxLIST_STATE_SELECTED) == 0)
            continue;
        const board_item item = board_item_at(row, board.image_blocks->size(), board.text_blocks->size());
        if (item.type == board_item::kind::image)
            chosen.add(board.id_of({item_kind::picture, item.index}));
        else if (item.type == board_item::kind::text)
            chosen.add(board.id_of({item_kind::caption, item.index}));
    }
    // Replaces the whole selection, so items whose rows are no longer highlighted drop out.
    edits.select(chosen);
}

void mw_element_panel::on_item_activated(long)
{
    edits.bring_selection_to_front();
}

void mw_element_panel::on_item_right_click(long row, const wxPoint& at)
{
    // A right click on a row of the selection keeps it; on another row, that item alone.
    const board_document& board = edits.board();
    const board_item item = board_item_at(row, board.image_blocks->size(), board.text_blocks->size());
    const item_id id = item.type == board_item::kind::image ? board.id_of({item_kind::picture, item.index})
                     : item.type == board_item::kind::text  ? board.id_of({item_kind::caption, item.index})
                                                            : item_id{};
    if (!edits.selection().contains(id))
        edits.select(id);
    show_context_menu(at);
}

void mw_element_panel::on_delete_key()
{
    edits.delete_selection();
}

void mw_element_panel::show_context_menu(const wxPoint& at)
{
    wxMenu menu;
    const board_document& board = edits.board();
    // An id's kind is told by which lookup finds it. For an empty selection any_of gives false for
    // both kinds, and no menu appears.
    const auto of_kind = [&](item_kind kind) {
        return std::any_of(edits.selection().begin(), edits.selection().end(), [&](item_id id) {
            return kind == item_kind::picture ? board.picture(id) != nullptr : board.caption(id) != nullptr;
        });
    };
    // Captions are tested first: one caption among several pictures is enough to bring up the text
    // menu, without the two image commands.
    if (of_kind(item_kind::caption)) {
        menu.Append(delete_command, "&Delete Text", "");
    } else if (of_kind(item_kind::picture)) {
        menu.Append(prioritize_command, "&Prioritize Image", "");
        menu.Append(use_original_size_command, "&Use Original Size", "");
        menu.Append(delete_command, "&Delete Image", "");
    } else {
        return;
    }
    // The menu is a local object, so a presenter must be done with it when it returns.
    if (menu_presenter)
        menu_presenter(menu, at);
    else
        PopupMenu(&menu, at);
}

void mw_element_panel::on_size(wxSizeEvent& event)
{
    fit_to(event.GetSize());
}

void mw_element_panel::on_prioritize(wxCommandEvent&)
{
    edits.bring_selection_to_front();
}

void mw_element_panel::on_delete(wxCommandEvent&)
{
    edits.delete_selection();
}

void mw_element_panel::on_use_original_size(wxCommandEvent&)
{
    edits.use_original_size();
}

} // namespace quorvel

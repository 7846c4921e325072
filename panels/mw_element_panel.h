#pragma once
#include <functional>

#include <wx/panel.h>

class wxMenu;

namespace quorvel {

class board_edits;

// The pane listing every board item: pictures first, then captions, each in
// stacking order. It keeps no copy of the board: rows are rebuilt from the
// item lists, and a row number is turned back into an item by position. Its
// highlighted rows follow the board's selection and lead it: a click selects one
// item, Shift and Ctrl with it several.
class mw_element_panel : public wxPanel {
public:
    class element_list_ctrl;

    // Commands of the row context menu.
    static constexpr int prioritize_command = 6020;
    static constexpr int use_original_size_command = 6021;
    static constexpr int delete_command = 6022;

    mw_element_panel(wxWindow* parent, board_edits& edits);

    // Shows the board's items: the rows are rebuilt when the items changed, the
    // highlight follows the selection.
    void refresh();
    // The item commands for the selected item, at a position in list coordinates.
    void show_context_menu(const wxPoint& at);

    // What the list's own events come to: the items of the highlighted rows, and of
    // the row just highlighted, become the selection.
    void on_item_selected(long row);
    void on_item_deselected(long row);
    void on_item_activated(long row);
    void on_item_right_click(long row, const wxPoint& at);
    // Delete pressed in the list: the selected item goes, as Delete on the canvas.
    void on_delete_key();

    // Shows the context menu. Empty: the ordinary pop-up; tests put their own
    // here, as a pop-up menu waits for the user.
    std::function<void(wxMenu& menu, const wxPoint& at)> menu_presenter;

    board_edits& edits;
    element_list_ctrl* list_ctrl = nullptr;

private:
    void fit_to(const wxSize& size);
    // The items of the highlighted rows, and of `also` (a row being highlighted), selected.
    void follow_list(long also);

    void on_size(wxSizeEvent& event);
    void on_prioritize(wxCommandEvent& event);
    void on_delete(wxCommandEvent& event);
    void on_use_original_size(wxCommandEvent& event);

    // Set while refresh fills the list: the highlight it sets is not a user's pick.
    bool filling = false;

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

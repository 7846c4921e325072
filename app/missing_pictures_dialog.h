#pragma once
#include <string>
#include <vector>

#include <wx/dialog.h>

class wxListBox;

namespace quorvel {

// "Missing Pictures": every picture of a project being opened that was found nowhere, with
// Locate... (wxID_OPEN: the caller asks for the file of `chosen`), Skip (wxID_IGNORE: the
// rest stay empty places on the board) and Cancel (wxID_CANCEL: nothing opens). Escape and
// the close box cancel.
class mw_missing_pictures : public wxDialog {
public:
    mw_missing_pictures(wxWindow* parent, const std::vector<std::wstring>& paths);

    // The paths it lists, in order.
    const std::vector<std::wstring>& paths() const { return listed; }
    // The entry Locate... is for; the list's selection when a button ends the dialog.
    int chosen = 0;

private:
    void on_button(wxCommandEvent& event);
    void on_double_click(wxCommandEvent& event);

    std::vector<std::wstring> listed;
    wxListBox* list = nullptr;
};

} // namespace quorvel

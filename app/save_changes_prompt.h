#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

namespace quorvel {

// What the user answered when asked whether to save the board's changes.
enum class save_answer { save, discard, cancel };

// "Save Changes?": Save, Don't Save or Cancel. Escape and the close box cancel, so no
// way of dismissing the question loses the changes.
class mw_save_changes_prompt : public wxDialog {
public:
    mw_save_changes_prompt(wxWindow* parent, const wxString& text);

    // The message it shows.
    wxString text() const { return message; }
    // ShowModal's result as an answer: wxID_SAVE, wxID_NO, anything else cancels.
    static save_answer answer_of(int result);

private:
    void on_button(wxCommandEvent& event);

    wxString message;
};

// Asks and waits for the answer.
save_answer ask_save_changes(wxWindow* parent, const wxString& text);

} // namespace quorvel

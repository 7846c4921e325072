#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

namespace quorvel {

// What the user answered when offered a board left unsaved by a Moodwall that ended.
enum class recovery_answer { restore, discard, later };

// "Recover Board": Restore, Discard or Later. Escape and the close box mean Later, so
// no way of dismissing it loses the copy.
class mw_recovery_prompt : public wxDialog {
public:
    mw_recovery_prompt(wxWindow* parent, const wxString& text);

    // The message it shows.
    wxString text() const { return message; }
    // ShowModal's result as an answer: wxID_YES restores, wxID_NO discards, anything else is Later.
    static recovery_answer answer_of(int result);

private:
    void on_button(wxCommandEvent& event);

    wxString message;
};

// Asks and waits for the answer.
recovery_answer ask_recovery(wxWindow* parent, const wxString& text);

} // namespace quorvel

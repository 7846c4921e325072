/*
 * Offers to restore, discard or put off a recovered board in a modal dialog whose button ids are
 * its results. A click ends the dialog with that button's id, answer_of turns the id into an
 * answer, and ask_recovery joins the two in one call.
 */
#include "app/recovery_prompt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace quorvel {

mw_recovery_prompt::mw_recovery_prompt(wxWindow* parent, const wxString& text)
    : wxDialog(parent, wxID_ANY, "Recover Board", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      message(text)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* restore = new wxButton(this, wxID_YES, "&Restore");
    buttons->Add(restore, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_NO, "&Discard"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Later"), 0, wxALL, 5);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALL, 15);
    layout->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(layout);
    CentreOnParent();

    restore->SetDefault();
    restore->SetFocus();
    SetEscapeId(wxID_CANCEL);
    // wxDialog closes by itself for OK and Cancel but not for Yes and No, so the ids are bound to
    // one handler.
    for (const int id : {wxID_YES, wxID_NO, wxID_CANCEL})
        Bind(wxEVT_BUTTON, &mw_recovery_prompt::on_button, this, id);
}

void mw_recovery_prompt::on_button(wxCommandEvent& event)
{
    EndModal(event.GetId());
}

recovery_answer mw_recovery_prompt::answer_of(int result)
{
    if (result == wxID_YES)
        return recovery_answer::restore;
    if (result == wxID_NO)
        return recovery_answer::discard;
    // The fallback must stay the answer that decides nothing, so that an unexpected result cannot
    // discard the copy.
    return recovery_answer::later;
}

recovery_answer ask_recovery(wxWindow* parent, const wxString& text)
{
    mw_recovery_prompt prompt(parent, text);
    return mw_recovery_prompt::answer_of(prompt.ShowModal());
}

} // namespace quorvel

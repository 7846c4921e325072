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
    for (const int id : {wxID_YES, wxID_NO, wxID_CANCEL})
        Bind(wxEVT_BUTTON, &mw_recovery_prompt::on_button, this, id);
    // Asked at start-up, the prompt can be shown before the window manager has taken the frame
    // in, and the frame then comes up over it; once the frame is active, the prompt goes on top.
    if (parent)
        parent->Bind(wxEVT_ACTIVATE, &mw_recovery_prompt::on_parent_activate, this);
}

mw_recovery_prompt::~mw_recovery_prompt()
{
    if (GetParent())
        GetParent()->Unbind(wxEVT_ACTIVATE, &mw_recovery_prompt::on_parent_activate, this);
}

void mw_recovery_prompt::on_parent_activate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive() && IsShown())
        Raise();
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
    return recovery_answer::later;
}

recovery_answer ask_recovery(wxWindow* parent, const wxString& text)
{
    mw_recovery_prompt prompt(parent, text);
    return mw_recovery_prompt::answer_of(prompt.ShowModal());
}

} // namespace quorvel

/*
 * Asks whether to save a board's changes in a modal dialog whose button ids are its results. A
 * click ends the dialog with that button's id, answer_of turns the id into an answer, and
 * ask_save_changes joins the two in one call.
 */
#include "app/save_changes_prompt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace quorvel {

mw_save_changes_prompt::mw_save_changes_prompt(wxWindow* parent, const wxString& text)
    : wxDialog(parent, wxID_ANY, "Save Changes?", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      message(text)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(this, wxID_SAVE, "&Save");
    buttons->Add(save, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_NO, "Do&n't Save"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALL, 15);
    layout->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(layout);
    CentreOnParent();

    // Enter presses Save, so a hasty key press keeps the changes.
    save->SetDefault();
    save->SetFocus();
    // Escape and the close box both press Cancel.
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_BUTTON, &mw_save_changes_prompt::on_button, this, wxID_SAVE);
    Bind(wxEVT_BUTTON, &mw_save_changes_prompt::on_button, this, wxID_NO);
    Bind(wxEVT_BUTTON, &mw_save_changes_prompt::on_button, this, wxID_CANCEL);
}

void mw_save_changes_prompt::on_button(wxCommandEvent& event)
{
    // The id becomes ShowModal's return value, so the button ids and the tests in answer_of must
    // change together.
    EndModal(event.GetId());
}

save_answer mw_save_changes_prompt::answer_of(int result)
{
    if (result == wxID_SAVE)
        return save_answer::save;
    if (result == wxID_NO)
        return save_answer::discard;
    // The fallback must stay cancel: an unexpected result then neither saves nor drops the
    // changes.
    return save_answer::cancel;
}

save_answer ask_save_changes(wxWindow* parent, const wxString& text)
{
    // ShowModal returns after EndModal, so the prompt can live on the stack.
    mw_save_changes_prompt prompt(parent, text);
    return mw_save_changes_prompt::answer_of(prompt.ShowModal());
}

} // namespace quorvel

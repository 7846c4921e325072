/*
 * Shows the missing paths in a modal list and hands the user's decision back in two parts: the
 * modal result says what to do, `chosen` says for which row. Both handlers store the row before
 * ending the modal loop, so the caller can read it once ShowModal returns.
 */
#include "app/missing_pictures_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/wx_file_names.h"

namespace quorvel {

mw_missing_pictures::mw_missing_pictures(wxWindow* parent, const std::vector<std::wstring>& paths)
    : wxDialog(parent, wxID_ANY, "Missing Pictures", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER),
      listed(paths)
{
    const wxString text = paths.size() == 1
        ? wxString("A picture of this project was not found.")
        : wxString::Format("%zu pictures of this project were not found.", paths.size());
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(new wxStaticText(this, wxID_ANY,
                                 text + "\nLocate a picture, or skip: a skipped picture keeps its place on the "
                                        "board and in the project,\nbut shows as an empty box and is left out of "
                                        "exports."),
                0, wxALL, 15);
    list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(560, 160));
    // Rows keep the order of `paths`, so a row number serves as an index into it.
    for (const std::wstring& path : paths)
        list->Append(display_text(path));
    if (!paths.empty())
        list->SetSelection(0);
    // Proportion 1 gives the list the extra height when the dialog is enlarged.
    layout->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 15);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* locate = new wxButton(this, wxID_OPEN, "&Locate...");
    buttons->Add(locate, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_IGNORE, "&Skip"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    layout->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(layout);
    CentreOnParent();

    locate->SetDefault();
    list->SetFocus();
    SetEscapeId(wxID_CANCEL);
    // The button's id becomes the modal result; wxDialog would not end by itself for Skip.
    for (const int id : {wxID_OPEN, wxID_IGNORE, wxID_CANCEL})
        Bind(wxEVT_BUTTON, &mw_missing_pictures::on_button, this, id);
    list->Bind(wxEVT_LISTBOX_DCLICK, &mw_missing_pictures::on_double_click, this);
}

void mw_missing_pictures::on_button(wxCommandEvent& event)
{
    // With no row selected the first stands in, since wxNOT_FOUND is -1.
    chosen = list->GetSelection() == wxNOT_FOUND ? 0 : list->GetSelection();
    EndModal(event.GetId());
}

void mw_missing_pictures::on_double_click(wxCommandEvent&)
{
    // The event carries the list's id here, so the result of Locate is named outright.
    chosen = list->GetSelection() == wxNOT_FOUND ? 0 : list->GetSelection();
    EndModal(wxID_OPEN);
}

} // namespace quorvel

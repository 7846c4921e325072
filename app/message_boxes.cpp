#include "app/message_boxes.h"

#include <wx/msgdlg.h>

namespace quorvel {

void show_error_box(wxWindow* parent, const wxString& caption, const wxString& text)
{
    wxMessageDialog box(parent, text, caption, wxOK | wxICON_EXCLAMATION);
    box.ShowModal();
}

bool ask_yes_no(wxWindow* parent, const wxString& caption, const wxString& text)
{
    wxMessageDialog box(parent, text, caption, wxYES_NO);
    return box.ShowModal() == wxID_YES;
}

} // namespace quorvel

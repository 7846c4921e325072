#include "app/message_boxes.h"

#include <wx/msgdlg.h>

#include "platform/wx_file_names.h"

namespace quorvel {

void show_error_box(wxWindow* parent, const wxString& caption, const wxString& text)
{
    // Messages name paths, which may hold bytes that are not text.
    wxMessageDialog box(parent, display_text(text.ToStdWstring()), caption, wxOK | wxICON_EXCLAMATION);
    box.ShowModal();
}

bool ask_yes_no(wxWindow* parent, const wxString& caption, const wxString& text)
{
    wxMessageDialog box(parent, display_text(text.ToStdWstring()), caption, wxYES_NO);
    return box.ShowModal() == wxID_YES;
}

} // namespace quorvel

#pragma once
#include <wx/string.h>

class wxWindow;

namespace quorvel {

// A modal OK box with the exclamation icon; parent may be null.
void show_error_box(wxWindow* parent, const wxString& caption, const wxString& text);
// A modal Yes/No box; true exactly when the user chose Yes.
bool ask_yes_no(wxWindow* parent, const wxString& caption, const wxString& text);

} // namespace quorvel

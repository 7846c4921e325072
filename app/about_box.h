#pragma once
#include <wx/dialog.h>

namespace quorvel {

// The About box: name and version, the free-software line and where the board fonts come from.
class mw_about_box : public wxDialog {
public:
    explicit mw_about_box(wxWindow* parent);

    // The texts it shows, top to bottom.
    static wxString heading();
    static wxString free_software_line();
    static wxString font_credits();
};

// Shows the About box modally.
void show_about_box(wxWindow* parent);

} // namespace quorvel

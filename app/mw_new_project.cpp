/*
 * Sets the new board's dialog to the main display's size, the default background and no
 * resolution, in the members first and then the controls.
 */
#include "app/mw_new_project.h"

#include <wx/gdicmn.h>

#include "board/board_document.h"

namespace quorvel {

mw_new_project::mw_new_project(wxWindow* parent)
    : board_size_dialog(parent, "New Project...")
{
    reset_defaults();
}

void mw_new_project::reset_defaults()
{
    const wxSize screen = wxGetDisplaySize();
    colour = default_background;
    width = screen.GetWidth();
    height = screen.GetHeight();
    dpi = 0;
    show_values(width, height, colour, dpi);
}

} // namespace quorvel

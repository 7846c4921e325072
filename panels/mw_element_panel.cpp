#include "panels/mw_element_panel.h"

#include "app/mw_application.h"

namespace quorvel {

mw_element_panel::mw_element_panel(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(260, 300)), frame(owner)
{
}

void mw_element_panel::refresh()
{
}

} // namespace quorvel

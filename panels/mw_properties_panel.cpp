#include "panels/mw_properties_panel.h"

#include "app/mw_application.h"

namespace quorvel {

mw_properties_panel::mw_properties_panel(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(260, 300)), frame(owner)
{
}

void mw_properties_panel::refresh()
{
}

} // namespace quorvel

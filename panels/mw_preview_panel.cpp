#include "panels/mw_preview_panel.h"

#include "app/mw_application.h"

namespace quorvel {

mw_preview_panel::mw_preview_panel(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(260, 300)), frame(owner)
{
}

} // namespace quorvel

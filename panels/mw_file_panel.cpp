#include "panels/mw_file_panel.h"

#include "app/mw_application.h"

namespace quorvel {

mw_file_panel::mw_file_panel(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(260, 300)), frame(owner)
{
}

} // namespace quorvel

/*
 * Opens a frame with one panel for a test and destroys it afterwards.
 */
#include "support/painted_panel_fixture.h"

#include <wx/app.h>

#include "support/ui_settle.h"

namespace quorvel::testing {

void painted_panel_fixture::SetUp()
{
    frame = new wxFrame(nullptr, wxID_ANY, title_, wxPoint(10, 10), size_);
    window = new wxPanel(frame, wxID_ANY);
    window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    frame->Show();
    settle(frame, 20);
}

void painted_panel_fixture::TearDown()
{
    frame->Destroy();
    // Destroy only queues the frame; yielding lets wxWidgets delete it.
    wxYield();
}

} // namespace quorvel::testing

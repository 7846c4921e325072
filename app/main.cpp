#include <wx/app.h>

#include "app/message_boxes.h"
#include "app/mw_application.h"
#include "platform/write_limits.h"

// The application object: creates the main frame and hands control to it.
class MyApp : public wxApp {
public:
    bool OnInit() override;
};

bool MyApp::OnInit()
{
    quorvel::platform::fail_writes_past_size_limit();
    auto* frame = new quorvel::mw_application();
    SetTopWindow(frame);
    if (frame->initialise()) {
        frame->Show();
        return true;
    }
    quorvel::show_error_box(nullptr, "Error", "Unable to initialize application.");
    frame->stop_image_library();
    frame->Destroy();
    return false;
}

wxIMPLEMENT_APP(MyApp);

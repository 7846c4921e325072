// The smallest wxWidgets program with a window: the baseline that start-up is measured
// against (bench/startup_bench.sh).
#include <wx/app.h>
#include <wx/frame.h>

class minimal_app : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(1024, 768));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(minimal_app);

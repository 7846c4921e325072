#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/command_line.h"
#include "app/message_boxes.h"
#include "app/mw_application.h"
#include "app/out_of_memory.h"
#include "foundation/text_encoding.h"
#include "platform/toolkit_environment.h"
#include "platform/write_limits.h"

namespace {

// The project named on the command line, as an absolute path; "" for none.
std::wstring project_to_open;

} // namespace

// The application object: creates the main frame and hands control to it.
class MyApp : public wxApp {
public:
    bool OnInit() override;
    // An operation that runs out of memory is stopped with a message; the
    // program goes on with what it had.
    bool OnExceptionInMainLoop() override;
};

bool MyApp::OnExceptionInMainLoop()
{
    return quorvel::answer_exception_in_flight(GetTopWindow()) || wxApp::OnExceptionInMainLoop();
}

bool MyApp::OnInit()
{
    quorvel::platform::fail_writes_past_size_limit();
    auto* frame = new quorvel::mw_application();
    SetTopWindow(frame);
    if (frame->initialise()) {
        frame->Show();
        // Once the window is up, so the prompts and the messages of a failed load have it as
        // parent. A restored board is asked about before the named project replaces it.
        const std::wstring path = project_to_open;
        frame->when_mapped([frame, path] {
            frame->offer_recovery();
            if (!path.empty() && frame->confirm_save_changes())
                frame->open_project(path);
        });
        return true;
    }
    quorvel::show_error_box(nullptr, "Error", "Unable to initialize application.");
    frame->Destroy();
    return false;
}

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv)
{
    const quorvel::command_line line = quorvel::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.what) {
    case quorvel::command_line::action::help:
        std::fputs(quorvel::moodwall_usage, stdout);
        return 0;
    case quorvel::command_line::action::version:
        std::puts("moodwall " MW_VERSION);
        return 0;
    case quorvel::command_line::action::wrong:
        std::fprintf(stderr, "moodwall: %s\n\n%s", line.problem.c_str(), quorvel::moodwall_usage);
        return 2;
    case quorvel::command_line::action::run:
        break;
    }
    if (!line.project.empty())
        project_to_open = quorvel::path_from_bytes(std::filesystem::absolute(line.project).lexically_normal().string());
    quorvel::platform::prepare_toolkit_environment();
    // Our arguments are read; the toolkit gets none of them to interpret.
    int toolkit_argc = 1;
    return wxEntry(toolkit_argc, argv);
}

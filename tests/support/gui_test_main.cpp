// Main of the window tests: starts wxWidgets without a main loop or a
// window of its own, runs GoogleTest, and shuts wxWidgets down again.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "platform/progress_dialog.h"
#include "support/test_support.h"

namespace {

class test_app : public wxApp {
public:
    bool OnInit() override { return true; }
};

// wx asserts (among them a dialog the testing hooks did not expect) fail the running test.
void report_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Never read or write the settings or recovery copies of the user running the tests, nor take
    // their own fonts.
    quorvel::testing::temp_folder config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    quorvel::testing::temp_folder data;
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    quorvel::testing::temp_folder state;
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);

    wxApp::SetInstance(new test_app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (is DISPLAY set?)\n");
        return 1;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    wxSetAssertHandler(report_assert);
    // A slow run must not meet a progress dialog the test did not ask for.
    quorvel::set_progress_delay(std::chrono::hours(1));

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

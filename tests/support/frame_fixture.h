// A main frame started as the program starts it: from the build folder the
// tests run in, where the fonts are, and with a settings folder of its own.
#pragma once
#include <string>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include "app/mw_application.h"
#include "support/test_support.h"

namespace quorvel::testing {

class frame_fixture : public ::testing::Test {
protected:
    frame_fixture();
    ~frame_fixture() override;
    void TearDown() override { close_frame(); }

    // Creates the frame and runs its initialise; what that returned.
    bool start_frame();
    // start_frame, then the frame is placed (when a placement is given), shown
    // and settled. The placement keeps a stored layout from deciding the view.
    bool start_shown_frame(const wxRect& placement = wxRect());
    // A frame that is never initialised, parent enough for a panel; the codec
    // library its initialise would start is started here.
    void start_bare_frame();
    // Destroys the frame unless a Close already queued it, and lets wxWidgets
    // finish, so the frame's last settings write lands in this test's folder.
    void close_frame();
    // True once the frame has been handed to wxWidgets for destruction (or destroyed).
    bool frame_closed() const;
    // A real change of the board through its editing path (the background's lowest bit
    // flips), so that the board is modified.
    void change_board();
    // After a test set the board up by hand: every window shows it, as after an edit.
    void show_board();

    temp_folder config;
    temp_folder work;
    mw_application* frame = nullptr;
    wxWeakRef<mw_application> tracked;

private:
    std::string previous_config_;
    std::string previous_state_;
};

} // namespace quorvel::testing

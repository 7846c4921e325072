// The frame's placement under a real window manager: openbox, started on the test
// display unless a manager already runs there. Without one, maximizing and stacking
// do not happen at all, so every test fails, saying why the manager did not start.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "support/frame_fixture.h"
#include "support/test_support.h"
#include "support/window_manager_probe.h"

namespace quorvel {
namespace {

using testing::stacking_place;

// Where the X server shows the frame, decorations included.
wxRect on_screen()
{
    testing::outer_rectangle outer;
    if (!testing::managed_outer_rectangle("Moodwall", outer))
        return wxRect();
    return wxRect(outer.x, outer.y, outer.width, outer.height);
}

std::string describe(const wxRect& r)
{
    return std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
}
using testing::write_bytes;

// A manager for the whole program, when the display has none yet.
class window_manager_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        process_ = testing::start_window_manager(why_not);
        available = process_ >= 0;
    }
    void TearDown() override { testing::stop_window_manager(process_); }

    static inline bool available = false;
    static inline std::string why_not;

private:
    pid_t process_ = -1;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new window_manager_environment);

// Lets GTK and the manager talk until `done` holds or about five seconds passed.
bool wait_until(const std::function<bool()>& done)
{
    for (int round = 0; round < 500; ++round) {
        wxYield();
        if (done())
            return true;
        wxMilliSleep(10);
    }
    return done();
}

// Yields for a third of a second.
void let_the_manager_answer()
{
    for (int round = 0; round < 30; ++round) {
        wxYield();
        wxMilliSleep(10);
    }
}

class window_manager : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window_manager_environment::available)
            << "no window manager on this display: " << window_manager_environment::why_not;
    }

    void store_settings(const std::string& position, const std::string& size, const std::string& perspective)
    {
        const std::string folder = config.file("Moodwall");
        std::filesystem::create_directories(folder);
        write_bytes(folder + "/settings.xml", "<?xml version=\"1.0\" ?>\n<settings>\n    <window>\n"
                                              "        <position " + position + " />\n"
                                              "        <size " + size + " />\n"
                                              "        <perspective data=\"" + perspective + "\" />\n"
                                              "    </window>\n</settings>\n");
    }

    void start_and_show()
    {
        ASSERT_TRUE(start_frame());
        frame->Show();
    }
};

const wxRect stored_normal(100, 80, 900, 700);

// The first frame of a process is mapped at a few pixels first while wxGTK learns the
// decoration sizes; later ones are not. The tests of the two faults that come from it
// each need to be the first in a process: this one by its place here, the next one
// through a run of its own (tests/CMakeLists.txt).

TEST_F(window_manager, the_frame_reopens_where_it_was_moved)
{
    store_settings("x=\"100\" y=\"80\"", "x=\"900\" y=\"700\" maximized=\"false\"", "default");
    start_and_show();
    // Moved before the frame has seen itself placed, it would be put back.
    EXPECT_TRUE(wait_until([&] { return on_screen() == stored_normal && !frame->placement.placing(); }))
        << "shown at " << describe(on_screen());

    frame->Move(260, 190);
    // The manager answers every request in turn; wait until the last answer is in.
    ASSERT_TRUE(wait_until([&] {
        return on_screen().GetPosition() == wxPoint(260, 190) && frame->stored_position_x() == 260 &&
               frame->stored_position_y() == 190;
    })) << "moved to " << describe(on_screen());
    let_the_manager_answer();
    frame->save_window_layout();
    EXPECT_EQ(260, frame->stored_position_x());
    EXPECT_EQ(190, frame->stored_position_y());
    close_frame();

    start_and_show();
    EXPECT_TRUE(wait_until([&] { return on_screen() == wxRect(260, 190, 900, 700); }))
        << "reopened at " << describe(on_screen());
}

// wxGTK's own idea of the frame's position turns into the client area's once a dialog
// has been on screen; each restart then put the window a title bar lower.
TEST_F(window_manager, the_stored_position_is_the_frames_own_after_a_dialog_was_shown)
{
    store_settings("x=\"100\" y=\"80\"", "x=\"900\" y=\"700\" maximized=\"false\"", "default");
    start_and_show();
    ASSERT_TRUE(wait_until([&] { return on_screen() == stored_normal && !frame->placement.placing(); }))
        << "shown at " << describe(on_screen());
    // The New Project dialog, shown and closed as the user would.
    board_size_dialog* dialog = &frame->new_project_box();
    bool mapped = false;
    dialog->CallAfter([&] {
        mapped = wait_until([&] { return stacking_place("New Project") >= 0; });
        let_the_manager_answer();
        dialog->EndModal(0);
    });
    dialog->ShowModal();
    ASSERT_TRUE(mapped) << "the manager did not take \"New Project\" in within 5 s";
    ASSERT_TRUE(testing::ask_to_move("Moodwall", 240, 170)) << "the manager has no \"Moodwall\" window";
    ASSERT_TRUE(wait_until([&] { return on_screen().GetPosition() == wxPoint(240, 170); }))
        << "moved to " << describe(on_screen());
    let_the_manager_answer();
    frame->save_window_layout();
    EXPECT_EQ(240, frame->stored_position_x());
    EXPECT_EQ(170, frame->stored_position_y());
    EXPECT_EQ(900, frame->stored_width());
    EXPECT_EQ(700, frame->stored_height());
}

TEST_F(window_manager, un_maximizing_after_a_maximized_restart_gives_the_stored_geometry)
{
    store_settings("x=\"100\" y=\"80\"", "x=\"900\" y=\"700\" maximized=\"true\"", "default");
    start_and_show();
    ASSERT_TRUE(wait_until([&] { return frame->IsMaximized(); }))
        << "not maximized within 5 s; shown at " << describe(on_screen());
    EXPECT_TRUE(frame->stored_maximized());

    // What the title bar's button asks of the manager.
    frame->Maximize(false);
    EXPECT_TRUE(wait_until([&] { return !frame->IsMaximized() && on_screen() == stored_normal; }))
        << "un-maximized to " << describe(on_screen());
    let_the_manager_answer();
    frame->save_window_layout();
    EXPECT_FALSE(frame->stored_maximized());
    EXPECT_EQ(wxRect(frame->stored_position_x(), frame->stored_position_y(), frame->stored_width(),
                     frame->stored_height()),
              stored_normal);
}

TEST_F(window_manager, a_floating_pane_is_restored_above_the_frame)
{
    std::wstring perspective;
    {
        ASSERT_TRUE(start_frame());
        frame->dock_manager.GetPane("Properties").Float().FloatingPosition(500, 300).FloatingSize(300, 250);
        frame->dock_manager.Update();
        perspective = frame->dock_manager.SavePerspective().ToStdWstring();
        close_frame();
    }
    store_settings("x=\"100\" y=\"80\"", "x=\"900\" y=\"700\" maximized=\"false\"", wxString(perspective).ToStdString());
    start_and_show();
    ASSERT_TRUE(frame->dock_manager.GetPane("Properties").IsFloating());

    EXPECT_TRUE(wait_until([&] {
        const int pane = stacking_place("Properties"), main = stacking_place("Moodwall");
        return pane >= 0 && main >= 0 && pane > main;
    })) << "Properties at " << stacking_place("Properties") << ", the frame at " << stacking_place("Moodwall");

    // Clicking the frame brings it forward; the pane stays above it.
    frame->Raise();
    let_the_manager_answer();
    EXPECT_GT(stacking_place("Properties"), stacking_place("Moodwall"));
    EXPECT_TRUE(frame->dock_manager.GetPane("Properties").IsShown());
}

} // namespace
} // namespace quorvel

#include "support/frame_fixture.h"

#include <cstdlib>

#include <wx/app.h>

#include "elements/user_report.h"
#include "support/ui_settle.h"

namespace quorvel::testing {

frame_fixture::frame_fixture()
{
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    previous_config_ = previous ? previous : "";
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    // Recovery copies of this test's frame, and none another test left, are in its own folder.
    previous = std::getenv("XDG_STATE_HOME");
    previous_state_ = previous ? previous : "";
    ::setenv("XDG_STATE_HOME", config.file("state").c_str(), 1);
}

frame_fixture::~frame_fixture()
{
    ::setenv("XDG_CONFIG_HOME", previous_config_.c_str(), 1);
    ::setenv("XDG_STATE_HOME", previous_state_.c_str(), 1);
}

bool frame_fixture::start_frame()
{
    frame = new mw_application();
    tracked = frame;
    return frame->initialise();
}

bool frame_fixture::start_shown_frame(const wxRect& placement)
{
    if (!start_frame())
        return false;
    if (!placement.IsEmpty()) {
        // As if stored by the last run: the frame keeps asking for the geometry it
        // restored until it sees it, so a plain SetSize would be undone.
        frame->set_stored_position_x(placement.x);
        frame->set_stored_position_y(placement.y);
        frame->set_stored_width(placement.width);
        frame->set_stored_height(placement.height);
        frame->set_stored_maximized(false);
        frame->restore_window_layout();
    }
    frame->Show();
    settle(frame);
    return true;
}

void frame_fixture::start_bare_frame()
{
    frame = new mw_application();
    tracked = frame;
}

void frame_fixture::close_frame()
{
    if (tracked && !wxPendingDelete.Member(tracked.get())) {
        tracked->edits.mark_saved();  // no save prompt
        tracked->Destroy();
    }
    // Idle time deletes what Destroy or Close queued.
    wxYield();
    wxTheApp->ProcessPendingEvents();
    frame = nullptr;
    set_report_handler(report_handler());
}

void frame_fixture::change_board()
{
    const board_document& board = frame->board;
    frame->edits.change_board(board.board_width, board.board_height, board.background ^ 1u);
}

void frame_fixture::show_board()
{
    board_change everything;
    everything.board = everything.item_list = everything.items = everything.selection = true;
    frame->board_changed(everything);
}

bool frame_fixture::frame_closed() const
{
    return !tracked || wxPendingDelete.Member(tracked.get());
}

} // namespace quorvel::testing

#pragma once
#include <atomic>
#include <chrono>
#include <functional>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "platform/work_progress.h"

class wxGauge;

namespace quorvel {

// What is shown while long work runs on another thread: a line saying what is done, a bar,
// and Cancel. Its modal loop ends with wxID_OK once the work has ended, or with wxID_CANCEL
// when the user cancelled (the work has then been asked to stop).
class mw_progress_dialog : public wxDialog {
public:
    mw_progress_dialog(wxWindow* parent, const wxString& title, const wxString& message, work_progress& progress,
                       const std::atomic<bool>& ended);

private:
    void on_tick(wxTimerEvent& event);
    void on_cancel(wxCommandEvent& event);
    void show_progress();

    work_progress& progress_;
    const std::atomic<bool>& ended_;
    wxGauge* bar_ = nullptr;
    wxTimer ticks_;
};

// Runs `work` on a thread of its own and returns once it has ended. Meanwhile the windows
// go on repainting while keys and clicks wait; when the work takes longer than the progress
// delay, an mw_progress_dialog shows it. False when the user cancelled: the work was asked
// to stop through `progress`, and the caller throws away whatever it made. An exception
// the work throws (running out of memory) is thrown again here.
bool run_with_progress(wxWindow* parent, const wxString& title, const wxString& message, work_progress& progress,
                       const std::function<void()>& work);

// How long work runs before its progress dialog shows: half a second. Window tests set it
// to nothing, to see the dialog every time, or to very long, to never see it.
void set_progress_delay(std::chrono::milliseconds delay);

} // namespace quorvel

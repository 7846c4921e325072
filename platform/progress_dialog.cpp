/*
 * Runs a piece of work on a second thread while the calling thread keeps the windows painted, and
 * shows a dialog with a bar and a Cancel button once the work has lasted past a delay. The two
 * threads meet only in the atomic flag that marks the end, the counters and stop flag of
 * work_progress, and an exception handed over after the join. The dialog polls these on a timer,
 * so the worker never touches a window.
 */
#include "platform/progress_dialog.h"

#include <algorithm>
#include <exception>
#include <thread>

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace quorvel {

namespace {

std::chrono::milliseconds progress_delay{500};

constexpr int tick_ms = 100;
constexpr int bar_range = 1000;

} // namespace

// Keeps references to progress and ended, so both must outlive the dialog.
mw_progress_dialog::mw_progress_dialog(wxWindow* parent, const wxString& title, const wxString& message,
                                       work_progress& progress, const std::atomic<bool>& ended)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION),
      progress_(progress), ended_(ended), ticks_(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, message), wxSizerFlags().Border(wxALL, 12));
    bar_ = new wxGauge(this, wxID_ANY, bar_range, wxDefaultPosition, wxSize(360, -1));
    column->Add(bar_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 12));
    column->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), wxSizerFlags().Right().Border(wxALL, 12));
    SetSizerAndFit(column);
    CentreOnParent();

    Bind(wxEVT_TIMER, &mw_progress_dialog::on_tick, this);
    Bind(wxEVT_BUTTON, &mw_progress_dialog::on_cancel, this, wxID_CANCEL);
    show_progress();
    ticks_.Start(tick_ms);
}

void mw_progress_dialog::show_progress()
{
    // A total of zero or less means the amount is unknown, and the bar only pulses.
    const std::int64_t total = progress_.total.load();
    if (total <= 0) {
        bar_->Pulse();
        return;
    }
    // The two counters are read separately, so done is held within 0 to total; 10 of 40 then gives
    // 250 of 1000.
    const std::int64_t done = std::clamp<std::int64_t>(progress_.done.load(), 0, total);
    bar_->SetValue(int(done * bar_range / total));
}

void mw_progress_dialog::on_tick(wxTimerEvent&)
{
    if (ended_.load()) {
        ticks_.Stop();
        EndModal(wxID_OK);
        return;
    }
    show_progress();
}

void mw_progress_dialog::on_cancel(wxCommandEvent&)
{
    // The work heeds this between its steps; the caller waits for it.
    progress_.stop = true;
    // Without this a later tick could find the work ended and call EndModal a second time.
    ticks_.Stop();
    EndModal(wxID_CANCEL);
}

bool run_with_progress(wxWindow* parent, const wxString& title, const wxString& message, work_progress& progress,
                       const std::function<void()>& work)
{
    std::atomic<bool> ended{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is kept
            // for the caller's thread.
            failure = std::current_exception();
        }
        // Set last, after failure, and on both outcomes; otherwise the dialog would stay open
        // after an exception.
        ended = true;
    });

    bool cancelled = false;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Past the delay the dialog shows even when the work has just ended, so what the
        // user sees does not hang on a race.
        if (std::chrono::steady_clock::now() - start >= progress_delay) {
            // If the work has already ended, the first tick closes the dialog after about 100 ms.
            mw_progress_dialog dialog(parent, title, message, progress, ended);
            if (dialog.ShowModal() == wxID_CANCEL) {
                progress.stop = true;
                cancelled = true;
            }
            break;
        }
        if (ended.load())
            break;
        // Paint and size events only: a click now must not reach a board being read.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Even after a cancel this waits for work to return, because the thread uses the locals above
    // by reference. Only then is failure read.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    // A cancel counts even if the work finished before noticing it, but an exception goes first.
    return !cancelled;
}

// Zero shows the dialog at once, as the delay is tested before the end of the work.
void set_progress_delay(std::chrono::milliseconds delay)
{
    progress_delay = delay;
}

} // namespace quorvel

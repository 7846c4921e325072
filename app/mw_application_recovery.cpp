// The recovery copy of the board: written while it is modified, offered at the next start
// when a Moodwall ended without saving it.
#include "app/mw_application.h"

#include "app/recovery_prompt.h"
#include "board/recovery_copy.h"
#include "foundation/path_functions.h"
#include "platform/processes.h"
#include "platform/wx_file_names.h"

namespace quorvel {

void mw_application::start_recovery()
{
    const std::wstring folder = recovery_copy::default_folder();
    if (!folder.empty())
        recovery_file = recovery_copy::path_in(folder, platform::current_process());
    recovery_timer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { write_recovery_copy(); }, recovery_timer.GetId());
}

void mw_application::note_edit_for_recovery()
{
    // Undone back to its file, or saved: nothing to recover.
    if (!modified())
        forget_recovery_copy();
    // The first change after a copy starts the count: the copy follows a minute of editing,
    // however many changes that minute holds.
    else if (!recovery_file.empty() && !recovery_timer.IsRunning())
        recovery_timer.StartOnce(recovery_interval_ms);
}

void mw_application::write_recovery_copy()
{
    if (recovery_file.empty())
        return;
    // A failed write is tried again after the next minute of editing; no message interrupts the work.
    if (modified())
        recovery_copy::write(board, project_path, recovery_file);
    else
        recovery_copy::remove(recovery_file);
}

void mw_application::forget_recovery_copy()
{
    recovery_timer.Stop();
    if (!recovery_file.empty())
        recovery_copy::remove(recovery_file);
}

bool mw_application::offer_recovery()
{
    if (recovery_file.empty())
        return false;
    for (const std::wstring& copy : recovery_copy::abandoned(directory_of(recovery_file))) {
        board_document recovered;
        std::wstring path;
        if (!recovery_copy::read(copy, fonts, recovered, path)) {
            // Reported by the read; a copy that cannot be read would only be reported again.
            recovery_copy::remove(copy);
            continue;
        }
        const std::wstring name = path.empty() ? std::wstring(L"Untitled") : path;
        const recovery_answer answer =
            ask_recovery(this, display_text(L"Moodwall ended before the changes to " + name +
                                            L" were saved.\nDo you want to restore them?"));
        if (answer == recovery_answer::later)
            continue;
        if (answer == recovery_answer::discard) {
            recovery_copy::remove(copy);
            continue;
        }
        edits.deselect_all();
        project_path = path;
        // Restored, it is what no file holds: modified, and this program's own copy at once,
        // before the one it came from goes.
        edits.replace_board(recovered, false);
        update_title();
        write_recovery_copy();
        recovery_copy::remove(copy);
        // One board at a time: other copies wait for the next start.
        return true;
    }
    return false;
}

} // namespace quorvel

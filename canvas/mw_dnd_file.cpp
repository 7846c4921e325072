/*
 * Turns a file drop into one insertion: the pictures are read under a progress display, then
 * handed with the drop's board point to the editing path.
 */
#include "canvas/mw_dnd_file.h"

#include <string>
#include <vector>

#include "board/board_edits.h"
#include "canvas/mw_canvas.h"
#include "elements/read_ahead_pictures.h"
#include "platform/progress_dialog.h"
#include "platform/wx_file_names.h"

namespace quorvel {

mw_dnd_file::mw_dnd_file(mw_canvas* owner) : canvas(owner)
{
}

bool mw_dnd_file::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths)
{
    // Worked out before the reading, so a view that moves meanwhile does not shift the drop point.
    const wxPoint at = canvas->board_point(wxPoint(x, y));
    std::vector<std::wstring> files;
    for (const wxString& path : paths)
        files.push_back(path_from_wx(path));
    work_progress progress;
    read_ahead_pictures ahead;
    const wxString message = files.size() == 1 ? "Reading the picture..." : "Reading the pictures...";
    // A false result leaves before `drop_pictures`, so the board stays as it was.
    if (!run_with_progress(canvas, "Inserting Pictures", message, progress,
                           [&] { ahead = read_ahead_pictures::read_files(files, &progress); }))
        return false;
    canvas->edits.drop_pictures(files, at.x, at.y, &ahead);
    return true;
}

} // namespace quorvel

// The frame's part in the view: the Zoom commands and the status bar.
#include "app/mw_application.h"

#include <wx/statusbr.h>

#include "app/menu_ids.h"
#include "canvas/mw_canvas.h"
#include "view/status_texts.h"
#include "view/zoom_ratio.h"

namespace quorvel {

namespace {

// The menus' help, the pointer, the selection, the board's size and the zoom.
enum status_field { help_field, pointer_field, selection_field, board_field, zoom_field, field_count };

} // namespace

void mw_application::make_status_bar()
{
    CreateStatusBar(field_count);
    const int widths[field_count] = {-1, 110, 220, 110, 70};
    SetStatusWidths(field_count, widths);
}

void mw_application::show_status()
{
    if (!GetStatusBar() || !canvas)
        return;
    SetStatusText(selection_text(board, edits.selection()), selection_field);
    SetStatusText(board_size_text(board.board_width, board.board_height), board_field);
    SetStatusText(zoom_percent(canvas->geometry().zoom()), zoom_field);
}

void mw_application::view_changed()
{
    if (ready)
        show_status();
}

void mw_application::pointer_moved(bool over, std::int64_t x, std::int64_t y)
{
    if (ready && GetStatusBar())
        SetStatusText(pointer_text(over, x, y), pointer_field);
}

void mw_application::on_zoom(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case id_zoom_in:
        canvas->zoom_in();
        break;
    case id_zoom_out:
        canvas->zoom_out();
        break;
    case id_zoom_to_fit:
        canvas->zoom_to_fit();
        break;
    default:
        canvas->zoom_to_actual_size();
        break;
    }
}

} // namespace quorvel

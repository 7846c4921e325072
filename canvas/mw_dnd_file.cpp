#include "canvas/mw_dnd_file.h"

#include "app/mw_application.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "platform/wx_file_names.h"

namespace quorvel {

mw_dnd_file::mw_dnd_file(mw_canvas* owner) : canvas(owner)
{
}

bool mw_dnd_file::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths)
{
    canvas->text_blocks->deselect_all();
    const wxPoint at = canvas->board_point(wxPoint(x, y));
    for (const wxString& path : paths) {
        canvas->image_blocks->add_from_file(path_from_wx(path), at.x, at.y);
        canvas->refresh_board_items();
    }
    canvas->frame->refresh_views();
    canvas->frame->mark_modified();
    return true;
}

} // namespace quorvel

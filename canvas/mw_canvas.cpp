#include "canvas/mw_canvas.h"

#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_notices.h"
#include "board/context_menu_choice.h"
#include "canvas/canvas_menu_ids.h"
#include "canvas/canvas_scroller.h"
#include "canvas/mw_dnd_file.h"

namespace quorvel {

mw_canvas::mw_canvas(wxWindow* parent, board_edits& board_edits, const board_fonts& board_fonts)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
              wxWANTS_CHARS | wxCLIP_CHILDREN | wxCLIP_SIBLINGS | wxTRANSPARENT_WINDOW | wxALWAYS_SHOW_SB,
              "panel"),
      edits(board_edits),
      fonts(board_fonts)
{
    scroller = new canvas_scroller(this);
    // A panel with a child leaves the keyboard to its children; this one keeps it
    // for the Delete key, as the scroller never takes the focus.
    SetCanFocus(true);
}

void mw_canvas::initialise()
{
    // The first size event gives the surface the window's size.
    surface.bind(this, 256, 256);
    surface.show();
    SetDropTarget(new mw_dnd_file(this));
    initialised = true;
    compose();
}

const board_document& mw_canvas::board() const
{
    return edits.board();
}

void mw_canvas::insert_text(bool at_pointer)
{
    const wxPoint at = insertion_point(at_pointer);
    edits.insert_caption(fonts, at.x, at.y);
}

void mw_canvas::compose()
{
    if (!initialised || !surface.pixels)
        return;
    pixel_surface view = surface.as_pixel_surface();
    board().compose(view, scroll_x, scroll_y, selection_frames::shown);
    draw_edge_marks(view, board().board_width, board().board_height);
    // Only copies the pixels: a Refresh() here would raise a paint, whose redraw
    // would raise an idle event that composes again, and so on for ever.
    surface.show();
}

void mw_canvas::show_change(const board_change& what)
{
    if (what.board)
        reset_view();
    if (what.board || what.item_list || what.items || what.selection)
        compose();
}

void mw_canvas::reset_view()
{
    scroll_x = 0;
    scroll_y = 0;
    scroll_range_x = std::max(0, board().board_width);
    scroll_range_y = std::max(0, board().board_height);
    show_scroll_ranges();
}

void mw_canvas::show_scroll_ranges()
{
    if (!scroller)
        return;
    scroller->SetSize(GetClientSize());
    // One unit per pixel, so the bars' positions are the offsets themselves.
    scroller->SetScrollbars(1, 1, scroll_range_x, scroll_range_y, 0, 0);
}

wxPoint mw_canvas::board_point(const wxPoint& client) const
{
    return wxPoint(client.x + scroll_x, client.y + scroll_y);
}

std::unique_ptr<wxMenu> mw_canvas::make_context_menu(std::int32_t x, std::int32_t y) const
{
    auto menu = std::make_unique<wxMenu>();
    switch (choose_context_menu(board(), x, y)) {
    case context_menu_kind::text:
        menu->Append(id_delete_selection, "&Delete Text", "");
        break;
    case context_menu_kind::image:
        menu->Append(id_prioritize_image, "&Prioritize Image", "");
        menu->Append(id_use_original_size, "&Use Original Size", "");
        menu->Append(id_delete_selection, "&Delete Image", "");
        break;
    case context_menu_kind::insert:
        menu->Append(id_insert_image_here, "Insert Image", "");
        menu->Append(id_insert_text_here, "Insert Text", "");
        break;
    }
    return menu;
}

wxPoint mw_canvas::insertion_point(bool at_pointer) const
{
    if (at_pointer)
        return board_point(ScreenToClient(wxGetMousePosition()));
    // The middle of what is in view.
    const wxSize view = scroller->GetSize();
    return board_point(wxPoint(view.GetWidth() / 2, view.GetHeight() / 2));
}

} // namespace quorvel

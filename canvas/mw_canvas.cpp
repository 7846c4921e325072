#include "canvas/mw_canvas.h"

#include <algorithm>
#include <limits>
#include <utility>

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
#include "canvas/view_notices.h"
#include "elements/image_block_list.h"

namespace quorvel {

namespace {

std::int32_t to_int32(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

int to_int(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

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
    geometry_.set_view(surface.width, surface.height);
    SetDropTarget(new mw_dnd_file(this));
    initialised = true;
    // The board the program starts with is the screen's size: shown as the screen is.
    reset_view();
    surface.show();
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

std::vector<view_rect> mw_canvas::bring_up_to_date()
{
    if (!initialised || !surface.pixels)
        return {};
    // A board resized behind the canvas's back keeps the zoom; the scroll limits follow.
    if (geometry_.board_width() != std::max(board().board_width, 1)
        || geometry_.board_height() != std::max(board().board_height, 1)) {
        geometry_.set_board(board().board_width, board().board_height);
        lay_out_view();
        show_scroll_bars();
    }
    pixel_surface screen = surface.as_pixel_surface();
    if (band_) {
        const view_rect band = band_->area();
        return view_.update(board(), edits.selection(), geometry_, screen, &band);
    }
    return view_.update(board(), edits.selection(), geometry_, screen);
}

void mw_canvas::compose()
{
    bring_up_to_date();
    // Only copies the pixels: a Refresh() here would raise a paint, whose redraw
    // would raise an idle event that composes again, and so on for ever.
    surface.show();
}

void mw_canvas::refresh_view()
{
    // Not on screen, nothing is composed: start-up lays the view out at several sizes before
    // the frame shows, and the first paint composes at the size it shows.
    if (!IsShownOnScreen())
        return;
    std::vector<wxRect> parts;
    for (const view_rect& r : bring_up_to_date())
        parts.emplace_back(int(r.left), int(r.top), int(r.width()), int(r.height()));
    if (!parts.empty())
        surface.show_parts(parts);
}

void mw_canvas::show_change(const board_change& what)
{
    if (what.replaced) {
        // The blocks the view remembers are gone; new ones may take their addresses.
        view_.forget();
        placement_ = placement::whole;
        geometry_.set_board(board().board_width, board().board_height);
        place_view();
        view_moved();
        return;
    }
    if (what.board) {
        geometry_.set_board(board().board_width, board().board_height);
        place_view();
        view_moved();
        return;
    }
    if (what.item_list || what.items || what.selection)
        refresh_view();
}

void mw_canvas::view_moved()
{
    lay_out_view();
    show_scroll_bars();
    refresh_view();
    if (view_notices_)
        view_notices_->view_changed();
}

void mw_canvas::reset_view()
{
    placement_ = placement::top_left;
    geometry_.set_board(board().board_width, board().board_height);
    place_view();
    view_moved();
}

void mw_canvas::place_view()
{
    switch (placement_) {
    case placement::top_left:
        geometry_.zoom_about(zoom_ratio{1, 1}, 0, 0);
        geometry_.scroll_to(0, 0);
        break;
    case placement::whole:
        geometry_.show_first();
        break;
    case placement::by_user:
        break;
    }
}

void mw_canvas::zoom_about(zoom_ratio zoom, const wxPoint& client)
{
    user_placed();
    geometry_.zoom_about(zoom, client.x, client.y);
    view_moved();
}

void mw_canvas::zoom_in()
{
    zoom_about(zoom_in_step(geometry_.zoom()), view_centre());
}

void mw_canvas::zoom_out()
{
    zoom_about(zoom_out_step(geometry_.zoom()), view_centre());
}

void mw_canvas::zoom_to_fit()
{
    user_placed();
    // A board that fits needs no scroll bars: fitted to the whole window.
    const wxSize client = GetClientSize();
    if (initialised && client.GetWidth() > 0 && client.GetHeight() > 0)
        geometry_.set_view(client.GetWidth(), client.GetHeight());
    geometry_.fit();
    view_moved();
}

void mw_canvas::zoom_to_actual_size()
{
    zoom_about(zoom_ratio{1, 1}, view_centre());
}

void mw_canvas::scroll_view_by(std::int64_t dx, std::int64_t dy)
{
    scroll_view_to(geometry_.origin_x() + dx, geometry_.origin_y() + dy);
}

void mw_canvas::scroll_view_to(std::int64_t x, std::int64_t y)
{
    const view_geometry before = geometry_;
    geometry_.scroll_to(x, y);
    if (geometry_ != before) {
        user_placed();
        view_moved();
    }
    else
        show_scroll_bars();
}

wxPoint mw_canvas::view_centre() const
{
    return wxPoint(geometry_.view_width() / 2, geometry_.view_height() / 2);
}

void mw_canvas::show_scroll_bars()
{
    if (!scroller)
        return;
    scroller->SetSize(GetClientSize());
    scroller->ShowScrollbars(bars_.across ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER,
                             bars_.down ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER);
    // One unit per zoomed pixel, so the bars' positions are the view's origin itself.
    // The window's own scrolling never runs (its scroll events are not passed on).
    scroller->SetScrollbars(1, 1, to_int(geometry_.zoomed_width()), to_int(geometry_.zoomed_height()),
                            to_int(geometry_.origin_x()), to_int(geometry_.origin_y()), true);
    // A bar shown again after being hidden comes back with its thumb at 0 whatever was
    // asked above. Put the thumbs where the view is, so dragging one moves on from there.
    for (const auto& [orientation, origin] : {std::pair{int(wxHORIZONTAL), geometry_.origin_x()},
                                              std::pair{int(wxVERTICAL), geometry_.origin_y()}}) {
        const int wanted = to_int(std::max<std::int64_t>(0, origin));
        if (scroller->GetScrollPos(orientation) != wanted)
            scroller->SetScrollPos(orientation, wanted);
    }
}

wxPoint mw_canvas::board_point(const wxPoint& client) const
{
    return wxPoint(to_int32(geometry_.board_x(client.x)), to_int32(geometry_.board_y(client.y)));
}

block_handle mw_canvas::handle_of(const image_block& picture, const wxPoint& client) const
{
    const view_rect frame{picture.left(), picture.top(), picture.right(), picture.bottom()};
    return handle_under(marks_for(geometry_, frame, true), client.x, client.y);
}

block_handle mw_canvas::handle_at(const wxPoint& client) const
{
    // Handles only on a single selected picture.
    const image_block* picture = edits.selection().size() == 1 ? board().picture(edits.selection().first()) : nullptr;
    return picture ? handle_of(*picture, client) : block_handle::none;
}

item_id mw_canvas::handle_owner(item_id under) const
{
    if (edits.selection().size() == 1 && board().picture(edits.selection().first()))
        return edits.selection().first();
    return board().picture(under) ? under : item_id{};
}

std::unique_ptr<wxMenu> mw_canvas::make_context_menu(std::int32_t x, std::int32_t y) const
{
    auto menu = std::make_unique<wxMenu>();
    switch (choose_context_menu(board(), edits.selection(), x, y)) {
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
    return board_point(view_centre());
}

} // namespace quorvel

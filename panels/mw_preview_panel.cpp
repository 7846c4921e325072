#include "panels/mw_preview_panel.h"

#include <algorithm>

#include "foundation/error_log.h"
#include "imaging/display_picture.h"
#include "panels/preview_backdrop.h"
#include "panels/preview_placement.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_preview_panel, wxPanel)
    EVT_SIZE(mw_preview_panel::on_size)
    EVT_ERASE_BACKGROUND(mw_preview_panel::on_erase_background)
wxEND_EVENT_TABLE()

mw_preview_panel::mw_preview_panel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
              wxCLIP_SIBLINGS | wxALWAYS_SHOW_SB | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW | wxWANTS_CHARS,
              "panel")
{
    // GTK would otherwise clear the pane between two copies of the surface.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    window = this;
}

void mw_preview_panel::show_picture(std::wstring picture_path)
{
    path = picture_path;
    read_picture();
    draw_picture();
    if (!path.empty())
        surface.show();
}

void mw_preview_panel::read_picture()
{
    const pixel_surface target = surface.as_pixel_surface();
    const std::int32_t pane_width = target.pixels ? target.width : 0;
    const std::int32_t pane_height = target.pixels ? target.height : 0;
    std::wstring log_entry;
    // A large JPEG is decoded only as large as the pane shows it (a pane not yet sized
    // places nothing, so the picture is read whole).
    display_picture shown = read_for_display(
        path,
        [pane_width, pane_height](const picture_sides& sides) {
            const preview_placement placed = place_preview(pane_width, pane_height, sides.width, sides.height);
            return picture_sides{placed.width, placed.height};
        },
        log_entry);
    if (shown.picture.empty()) {
        error_log::instance().append(log_entry);
        path.clear();
        picture.clear();
        whole = picture_sides();
        return;
    }
    picture.assign(shown.picture, shown.picture.width(), shown.picture.height());
    whole = shown.whole;
}

void mw_preview_panel::draw_picture()
{
    pixel_surface target = surface.as_pixel_surface();
    if (!target.pixels)
        return;
    std::fill_n(target.pixels, std::size_t(target.width) * std::size_t(target.height), background);
    // Grey alone reaches the screen with the frame's next paint or idle.
    if (path.empty())
        return;
    // Placed by the whole picture's sides, whatever size it was decoded at.
    const preview_placement placed = place_preview(target.width, target.height, whole.width, whole.height);
    // Without alpha the fourth byte means nothing (it may be 0): only alpha is weighed.
    const bool alpha = picture.source().has_alpha();
    picture.draw_stretched(target, placed.x, placed.y, placed.width, placed.height,
                           alpha ? stretch_mean::by_alpha : stretch_mean::plain);
    if (alpha)
        lay_over_checkerboard(target, placed.x, placed.y, placed.width, placed.height);
}

void mw_preview_panel::on_size(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    surface.release();
    surface.bind(window, size.GetWidth(), size.GetHeight());
    // The picture read last is drawn again at the new size, not read again, unless it was
    // decoded smaller than the pane now shows it.
    if (!path.empty() && picture.width() < whole.width) {
        const preview_placement placed = place_preview(size.GetWidth(), size.GetHeight(), whole.width, whole.height);
        if (placed.width > picture.width() || placed.height > picture.height())
            read_picture();
    }
    draw_picture();
    surface.show();
}

void mw_preview_panel::on_erase_background(wxEraseEvent&)
{
    // The surface covers the whole pane.
}

} // namespace quorvel

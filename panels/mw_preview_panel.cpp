#include "panels/mw_preview_panel.h"

#include <algorithm>

#include "imaging/image.h"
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
    {
        image loaded;
        if (loaded.load(path)) {
            picture.assign(loaded, loaded.width(), loaded.height());
        } else {
            path.clear();
            picture.clear();
        }
    }
    draw_picture();
    if (!path.empty())
        surface.show();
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
    const preview_placement placed = place_preview(target.width, target.height, picture.width(), picture.height());
    picture.draw_stretched(target, placed.x, placed.y, placed.width, placed.height);
    if (picture.source().has_alpha())
        lay_over_checkerboard(target, placed.x, placed.y, placed.width, placed.height);
}

void mw_preview_panel::on_size(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    surface.release();
    surface.bind(window, size.GetWidth(), size.GetHeight());
    // The picture read last is drawn again at the new size, not read again.
    draw_picture();
    surface.show();
}

void mw_preview_panel::on_erase_background(wxEraseEvent&)
{
    // The surface covers the whole pane.
}

} // namespace quorvel

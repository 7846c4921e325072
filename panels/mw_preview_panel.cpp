#include "panels/mw_preview_panel.h"

#include <algorithm>

#include "imaging/image.h"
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
    path.clear();
    pixel_surface target = surface.as_pixel_surface();
    if (target.pixels)
        std::fill_n(target.pixels, std::size_t(target.width) * std::size_t(target.height), background);
    path = picture_path;

    {
        image loaded;
        if (!loaded.load(path)) {
            // Grey reaches the screen with the frame's next paint or idle.
            path.clear();
            return;
        }
        picture.assign(loaded, loaded.width(), loaded.height());
    }

    const wxSize client = GetClientSize();
    const preview_placement placed =
        place_preview(client.GetWidth(), client.GetHeight(), picture.width(), picture.height());
    picture.draw_stretched(target, placed.x, placed.y, placed.width, placed.height);
    surface.show();
}

void mw_preview_panel::on_size(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    surface.release();
    surface.bind(window, size.GetWidth(), size.GetHeight());
    show_picture(path);
    surface.show();
}

void mw_preview_panel::on_erase_background(wxEraseEvent&)
{
    // The surface covers the whole pane.
}

} // namespace quorvel

#include "app/frame_outline.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quorvel {

wxRect frame_outline(wxTopLevelWindow& window)
{
    GdkWindow* shown = window.GetHandle() ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    if (!shown || !gdk_window_is_viewable(shown))
        return window.GetRect();
    GdkRectangle outer;
    gdk_window_get_frame_extents(shown, &outer);
    return wxRect(outer.x, outer.y, outer.width, outer.height);
}

void place_frame(wxTopLevelWindow& window, const wxRect& outer)
{
    window.SetSize(outer);
    if (window.GetHandle() && frame_outline(window).GetPosition() != outer.GetPosition())
        gtk_window_move(GTK_WINDOW(window.GetHandle()), outer.x, outer.y);
}

} // namespace quorvel

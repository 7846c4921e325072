#include "app/frame_outline.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quorvel {

namespace {

using geometry_watcher = std::function<void()>;

gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer watcher)
{
    (*static_cast<geometry_watcher*>(watcher))();
    return FALSE;
}

void forget_watcher(gpointer watcher, GClosure*) { delete static_cast<geometry_watcher*>(watcher); }

void present_modal_dialogs_over(GtkWindow* window)
{
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        GtkWindow* dialog = GTK_WINDOW(item->data);
        if (gtk_window_get_transient_for(dialog) == window && gtk_window_get_modal(dialog)
            && gtk_widget_get_visible(GTK_WIDGET(dialog)))
            gtk_window_present(dialog);
    }
    g_list_free(toplevels);
}

} // namespace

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

void watch_frame_geometry(wxTopLevelWindow& window, std::function<void()> seen)
{
    if (!window.GetHandle())
        return;
    g_signal_connect_data(window.GetHandle(), "configure-event", G_CALLBACK(on_configure),
                          new geometry_watcher(std::move(seen)), forget_watcher, GConnectFlags(0));
}

void keep_modal_dialogs_on_top(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_ACTIVATE, [&window](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive() && window.GetHandle())
            present_modal_dialogs_over(GTK_WINDOW(window.GetHandle()));
    });
}

} // namespace quorvel

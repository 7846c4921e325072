/*
 * Works on a window's outer frame through GTK and GDK, beneath wxWidgets: reads it, moves it,
 * watches it, and keeps modal dialogs over it. Dialogs are found by walking GTK's top-level
 * windows for those that are modal and transient for the frame. Raising happens when the frame is
 * activated; re-centring happens on configure events, of the frame itself or of a dialog that
 * belongs to it.
 */
#include "app/frame_outline.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace quorvel {

namespace {

using geometry_watcher = std::function<void()>;

// FALSE lets the signal go on to the other handlers; TRUE would stop it here.
gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer watcher)
{
    (*static_cast<geometry_watcher*>(watcher))();
    return FALSE;
}

// GLib calls this when the handler is disconnected, which includes the end of the widget, so the
// function lives exactly as long as its connection.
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
    // The list is the caller's to free, the windows in it are not.
    g_list_free(toplevels);
}

// A modal dialog over `window` that lies outside its frame is moved to the frame's middle.
// Dialogs are centred on the frame as it is when they are made; at start-up the manager may
// take the frame in (from the few pixels it is first mapped at) only after that.
void centre_stray_dialogs_over(GtkWindow* window)
{
    GdkWindow* frame = gtk_widget_get_window(GTK_WIDGET(window));
    if (!frame || !gdk_window_is_viewable(frame))
        return;
    GdkRectangle outer;
    gdk_window_get_frame_extents(frame, &outer);
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        GtkWindow* dialog = GTK_WINDOW(item->data);
        GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(dialog));
        if (gtk_window_get_transient_for(dialog) != window || !gtk_window_get_modal(dialog) || !shown
            || !gdk_window_is_viewable(shown))
            continue;
        GdkRectangle box;
        gdk_window_get_frame_extents(shown, &box);
        const bool inside = box.x >= outer.x && box.y >= outer.y && box.x + box.width <= outer.x + outer.width
                            && box.y + box.height <= outer.y + outer.height;
        // A dialog larger than the frame could never lie inside and would be moved at every event,
        // so it is left alone. For a frame at 100, 100 of 1000 x 800, a 400 x 200 dialog goes to
        // 400, 400.
        if (!inside && box.width <= outer.width && box.height <= outer.height)
            gtk_window_move(dialog, outer.x + (outer.width - box.width) / 2, outer.y + (outer.height - box.height) / 2);
    }
    g_list_free(toplevels);
}

gboolean on_frame_configure(GtkWidget* widget, GdkEventConfigure*, gpointer)
{
    centre_stray_dialogs_over(GTK_WINDOW(widget));
    return FALSE;
}

// Any window's configure event: a modal dialog placed where the manager put it is checked
// against the frame it belongs to.
gboolean on_any_configure(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    // TRUE keeps the hook installed; FALSE would remove it after one event.
    if (count < 1)
        return TRUE;
    // The first value of an emission is the object that sent the signal, here any widget at all,
    // so its type is tested first.
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (GTK_IS_WINDOW(object)) {
        GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(object));
        if (parent && g_object_get_data(G_OBJECT(parent), "mw-keeps-dialogs"))
            centre_stray_dialogs_over(parent);
    }
    return TRUE;
}

} // namespace

wxRect frame_outline(wxTopLevelWindow& window)
{
    // A window has no GdkWindow until it is realised, and the server has no frame to report until
    // it is viewable.
    GdkWindow* shown = window.GetHandle() ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    if (!shown || !gdk_window_is_viewable(shown))
        return window.GetRect();
    GdkRectangle outer;
    gdk_window_get_frame_extents(shown, &outer);
    return wxRect(outer.x, outer.y, outer.width, outer.height);
}

void place_frame(wxTopLevelWindow& window, const wxRect& outer)
{
    // The toolkit is asked first, which also sets the size; GTK is asked directly only when the
    // frame's position still differs.
    window.SetSize(outer);
    if (window.GetHandle() && frame_outline(window).GetPosition() != outer.GetPosition())
        gtk_window_move(GTK_WINDOW(window.GetHandle()), outer.x, outer.y);
}

void watch_frame_geometry(wxTopLevelWindow& window, std::function<void()> seen)
{
    if (!window.GetHandle())
        return;
    // The connection owns the copy of the function made here, and forget_watcher deletes it.
    g_signal_connect_data(window.GetHandle(), "configure-event", G_CALLBACK(on_configure),
                          new geometry_watcher(std::move(seen)), forget_watcher, GConnectFlags(0));
}

void keep_modal_dialogs_on_top(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_ACTIVATE, [&window](wxActivateEvent& event) {
        // Skipped first, so that wx's own handling of the activation still runs.
        event.Skip();
        if (event.GetActive() && window.GetHandle())
            present_modal_dialogs_over(GTK_WINDOW(window.GetHandle()));
    });
    if (!window.GetHandle())
        return;
    // The mark by which on_any_configure knows the frames that asked for this, as its hook sees
    // the events of all widgets.
    g_object_set_data(G_OBJECT(window.GetHandle()), "mw-keeps-dialogs", GINT_TO_POINTER(1));
    g_signal_connect(window.GetHandle(), "configure-event", G_CALLBACK(on_frame_configure), nullptr);
    // Static, so the hook is installed once however many windows are passed in; a second one would
    // repeat the same check.
    static const gulong hook = g_signal_add_emission_hook(
        g_signal_lookup("configure-event", GTK_TYPE_WIDGET), 0, on_any_configure, nullptr, nullptr);
    (void)hook;
}

} // namespace quorvel

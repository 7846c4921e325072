#include "platform/classic_scroll_bars.h"

#include <dlfcn.h>

#include <wx/window.h>

namespace quorvel::platform {

namespace {

// GTK's development headers are not part of the build; the library itself is
// already loaded by wxWidgets, so its functions are looked up by name.
using gtype = unsigned long;
using get_type_function = gtype (*)();
using instance_is_a_function = int (*)(void* instance, gtype type);
using set_overlay_function = void (*)(void* scrolled_window, int overlay);
using settings_function = void* (*)();
using set_property_function = void (*)(void* object, const char* name, ...);

template <class function>
function library_function(const char* name)
{
    return reinterpret_cast<function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

bool use_classic_scroll_bars(wxWindow* window)
{
    if (!window)
        return false;
    const auto scrolled_window_type = library_function<get_type_function>("gtk_scrolled_window_get_type");
    const auto instance_is_a = library_function<instance_is_a_function>("g_type_check_instance_is_a");
    const auto set_overlay = library_function<set_overlay_function>("gtk_scrolled_window_set_overlay_scrolling");
    void* widget = window->GetHandle();
    // Only a window made with wxHSCROLL or wxVSCROLL sits in a GtkScrolledWindow.
    if (!scrolled_window_type || !instance_is_a || !set_overlay || !widget ||
        !instance_is_a(widget, scrolled_window_type()))
        return false;
    set_overlay(widget, 0);
    return true;
}

bool page_on_trough_click()
{
    const auto settings = library_function<settings_function>("gtk_settings_get_default");
    const auto set_property = library_function<set_property_function>("g_object_set");
    void* shared = settings ? settings() : nullptr;
    if (!shared || !set_property)
        return false;
    set_property(shared, "gtk-primary-button-warps-slider", 0, nullptr);
    return true;
}

} // namespace quorvel::platform

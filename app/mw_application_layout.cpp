// The frame's window layout in settings.xml: position, size, maximized flag
// and the docking panes' perspective.
#include "app/mw_application.h"

#include "app/message_boxes.h"

namespace quorvel {

namespace {

config_element& find_or_add(config_element& parent, const wchar_t* name)
{
    if (config_element* child = parent.find_child(name))
        return *child;
    return parent.add_child(name);
}

void default_int(config_element& element, const wchar_t* name, int value)
{
    if (!element.has_property(name))
        element.property(name).set_int(value);
}

config_property& stored(config_document& settings, const wchar_t* element, const wchar_t* name)
{
    return find_or_add(find_or_add(settings.root, L"window"), element).property(name);
}

} // namespace

bool mw_application::load_or_create_settings(const std::wstring& path)
{
    settings_path = path;
    if (settings.load(path)) {
        // A file from an older or hand-edited run may lack entries the getters rely on.
        fill_default_settings();
        return true;
    }
    fill_default_settings();
    return settings.save(path);
}

void mw_application::fill_default_settings()
{
    config_element& window = find_or_add(settings.root, L"window");
    config_element& position = find_or_add(window, L"position");
    default_int(position, L"x", 64);
    default_int(position, L"y", 64);
    config_element& size = find_or_add(window, L"size");
    default_int(size, L"x", 1024);
    default_int(size, L"y", 768);
    if (!size.has_property(L"maximized"))
        size.property(L"maximized").set_bool(false);
    config_element& perspective = find_or_add(window, L"perspective");
    if (!perspective.has_property(L"data"))
        perspective.property(L"data").set_string(L"default");
}

int mw_application::stored_position_x() { return stored(settings, L"position", L"x").as_int(); }
int mw_application::stored_position_y() { return stored(settings, L"position", L"y").as_int(); }
int mw_application::stored_width() { return stored(settings, L"size", L"x").as_int(); }
int mw_application::stored_height() { return stored(settings, L"size", L"y").as_int(); }
bool mw_application::stored_maximized() { return stored(settings, L"size", L"maximized").as_bool(); }
std::wstring mw_application::stored_perspective() { return stored(settings, L"perspective", L"data").as_string(); }

void mw_application::set_stored_position_x(int value) { stored(settings, L"position", L"x").set_int(value); }
void mw_application::set_stored_position_y(int value) { stored(settings, L"position", L"y").set_int(value); }
void mw_application::set_stored_width(int value) { stored(settings, L"size", L"x").set_int(value); }
void mw_application::set_stored_height(int value) { stored(settings, L"size", L"y").set_int(value); }
void mw_application::set_stored_maximized(bool value) { stored(settings, L"size", L"maximized").set_bool(value); }
void mw_application::set_stored_perspective(const std::wstring& value)
{
    stored(settings, L"perspective", L"data").set_string(value);
}

void mw_application::restore_window_layout()
{
    if (stored_maximized())
        Maximize();
    SetSize(stored_position_x(), stored_position_y(), stored_width(), stored_height(), wxSIZE_AUTO);
}

void mw_application::restore_pane_layout()
{
    const std::wstring perspective = stored_perspective();
    if (perspective != L"default" && perspective != L"n")
        dock_manager.LoadPerspective(perspective, false);
}

void mw_application::save_window_layout()
{
    if (!ready || settings_folder.empty())
        return;
    set_stored_perspective(dock_manager.SavePerspective().ToStdWstring());
    if (IsMaximized()) {
        set_stored_maximized(true);
    } else if (!IsIconized()) {
        // A minimized window reports a tiny rectangle somewhere off-screen; keep the last real one.
        set_stored_maximized(false);
        const wxRect outer = GetRect();
        set_stored_width(outer.width);
        set_stored_height(outer.height);
        set_stored_position_x(outer.x);
        set_stored_position_y(outer.y);
    }
    if (!settings.save(settings_path))
        show_error_box(this, "Error", "Unable to save settings.  Please check read-only status.");
}

} // namespace quorvel

// The frame's window layout in settings.xml: position, size, maximized flag
// and the docking panes' perspective.
#include "app/mw_application.h"

#include <utility>

#include <wx/display.h>

#include "app/frame_outline.h"
#include "app/message_boxes.h"
#include "panels/mw_properties_panel.h"

namespace quorvel {

namespace {

// How long a mapped frame waits to be focused before its start-up dialogs come anyway.
constexpr int taken_in_wait_ms = 1000;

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

// Where the title bar would be: a window placed on a screen no longer attached stays
// out of reach.
bool on_a_display(const wxRect& outer)
{
    return wxDisplay::GetFromPoint(wxPoint(outer.x + outer.width / 2, outer.y + 10)) != wxNOT_FOUND;
}

screen_rect to_screen_rect(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }

// Settings are written once the window has been still this long.
constexpr int settings_quiet_ms = 500;
// How soon the frame is looked at again while the manager places it.
constexpr int placement_check_ms = 250;

// The property sheet's label column, beside the panes' perspective.
const wchar_t* const sheet_element = L"properties";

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
    wxRect normal(stored_position_x(), stored_position_y(), stored_width(), stored_height());
    if (!on_a_display(normal))
        normal.SetPosition(wxPoint(64, 64));
    // The normal geometry first, so that it is what un-maximizing gives back.
    SetSize(normal.x, normal.y, normal.width, normal.height, wxSIZE_AUTO);
    const bool maximized = stored_maximized();
    if (maximized)
        Maximize();
    // GetRect: the size as limited by the minimum.
    placement.restore(to_screen_rect(GetRect()), maximized, GetMinSize().x, GetMinSize().y);
}

void mw_application::restore_pane_layout()
{
    const std::wstring perspective = stored_perspective();
    if (perspective != L"default" && perspective != L"n")
        dock_manager.LoadPerspective(perspective, false);
    // <properties label_width="..."/>: absent (an older file) leaves the labels' own width.
    const config_element* window = settings.root.find_child(L"window");
    const config_element* sheet = window ? window->find_child(sheet_element) : nullptr;
    if (const config_property* width = sheet ? sheet->find_property(L"label_width") : nullptr)
        properties_panel->set_label_width(width->as_int());
}

void mw_application::follow_window_geometry(bool rechecked)
{
    if (!ready)
        return;
    window_placement::observation seen;
    seen.outer = to_screen_rect(frame_outline(*this));
    seen.shown = IsShown() && frame_mapped;
    seen.maximized = IsMaximized();
    seen.minimized = IsIconized();
    seen.rechecked = rechecked;
    if (placement.observe(seen) == window_placement::action::restore_normal)
        CallAfter([this] {
            const screen_rect& normal = placement.normal();
            place_frame(*this, wxRect(normal.x, normal.y, normal.width, normal.height));
        });
    if (placement.placing())
        placement_timer.StartOnce(placement_check_ms);
    record_window_layout();
    // A drag sends a stream of events: write (and fsync) once it has stopped.
    if (!settings_folder.empty())
        settings_timer.StartOnce(settings_quiet_ms);
}

void mw_application::record_window_layout()
{
    if (!ready || settings_folder.empty())
        return;
    set_stored_perspective(dock_manager.SavePerspective().ToStdWstring());
    stored(settings, sheet_element, L"label_width").set_int(properties_panel->label_width());
    // While maximized the normal geometry is the one from before.
    set_stored_maximized(placement.maximized());
    const screen_rect& normal = placement.normal();
    set_stored_width(normal.width);
    set_stored_height(normal.height);
    set_stored_position_x(normal.x);
    set_stored_position_y(normal.y);
}

void mw_application::save_window_layout()
{
    if (!ready || settings_folder.empty())
        return;
    settings_timer.Stop();
    record_window_layout();
    if (!settings.save(settings_path))
        show_error_box(this, "Error", "Unable to save settings.  Please check read-only status.");
}

void mw_application::on_settings_quiet(wxTimerEvent&)
{
    save_window_layout();
}

void mw_application::on_placement_check(wxTimerEvent&)
{
    follow_window_geometry(true);
}

void mw_application::on_show(wxShowEvent& event)
{
    event.Skip();
    if (!ready || !event.IsShown() || frame_mapped)
        return;
    frame_mapped = true;
    // This event comes when the frame is mapped. Floating panes restored with the layout
    // were mapped before it, while their parent had no window: shown again they stack
    // above the frame, and the window manager keeps them there.
    CallAfter([this] {
        wxAuiPaneInfoArray& panes = dock_manager.GetAllPanes();
        for (std::size_t i = 0; i < panes.size(); ++i)
            if (panes[i].IsFloating() && panes[i].IsShown() && panes[i].frame) {
                panes[i].frame->Hide();
                panes[i].frame->Show();
            }
    });
    // A window manager focuses the frame once it has placed it; a dialog mapped before then
    // is placed without its parent and covered by it.
    if (after_mapped) {
        Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& activated) {
            activated.Skip();
            if (activated.GetActive())
                run_after_mapped();
        });
        taken_in_timer.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { run_after_mapped(); }, taken_in_timer.GetId());
        taken_in_timer.StartOnce(taken_in_wait_ms);
    }
}

void mw_application::when_mapped(std::function<void()> work)
{
    if (frame_mapped)
        CallAfter(std::move(work));
    else
        after_mapped = std::move(work);
}

void mw_application::run_after_mapped()
{
    taken_in_timer.Stop();
    if (after_mapped)
        CallAfter(std::exchange(after_mapped, nullptr));
}

} // namespace quorvel

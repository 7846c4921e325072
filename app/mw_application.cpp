#include "app/mw_application.h"

#include <wx/dcclient.h>

#include "app/app_folders.h"
#include "app/frame_icon.h"
#include "app/menu_ids.h"
#include "app/message_boxes.h"
#include "app/run_file_dialog.h"
#include "board/font_folders.h"
#include "canvas/mw_canvas.h"
#include "foundation/path_functions.h"
#include "imaging/image_library.h"
#include "platform/wx_file_names.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "panels/mw_properties_panel.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_application, wxFrame)
    EVT_PAINT(mw_application::on_paint)
    EVT_IDLE(mw_application::on_idle)
    EVT_ERASE_BACKGROUND(mw_application::on_erase_background)
    EVT_SIZE(mw_application::on_size)
    EVT_MOVE(mw_application::on_move)
    EVT_MAXIMIZE(mw_application::on_maximize)
    EVT_CLOSE(mw_application::on_close)
    EVT_MENU(id_exit, mw_application::on_exit)
    EVT_MENU(id_new_project, mw_application::on_new_project)
    EVT_MENU(id_open_project, mw_application::on_open_project)
    EVT_MENU_RANGE(id_recent_first, id_recent_last, mw_application::on_open_recent)
    EVT_MENU(id_save_project, mw_application::on_save_project)
    EVT_MENU(id_save_project_as, mw_application::on_save_project_as)
    EVT_MENU(id_export_image, mw_application::on_export_image)
    EVT_MENU_RANGE(id_view_file_browser, id_view_properties, mw_application::on_view_pane)
    EVT_UPDATE_UI_RANGE(id_view_file_browser, id_view_properties, mw_application::on_update_view)
    EVT_MENU(id_about, mw_application::on_about)
    EVT_MENU(id_project_settings, mw_application::on_project_settings)
    EVT_MENU(id_deselect_all, mw_application::on_deselect_all)
    EVT_MENU(id_delete_selected, mw_application::on_delete_selected)
    EVT_MENU(id_insert_image, mw_application::on_insert_image)
    EVT_MENU(id_insert_text, mw_application::on_insert_text)
wxEND_EVENT_TABLE()

namespace {

// wxAUI_MGR_DEFAULT: floating allowed, transparent hint, hint fade.
constexpr unsigned int dock_flags = 201;

} // namespace

mw_application::mw_application()
    : wxFrame(nullptr, wxID_ANY, "Moodwall", wxDefaultPosition, wxSize(800, 600),
              wxDEFAULT_FRAME_STYLE, "frame"),
      dock_manager(this, dock_flags)
{
    SetIcons(make_frame_icons());
}

mw_application::~mw_application()
{
    dock_manager.UnInit();
    // Only a document that was loaded or created may be written back: one never
    // read (start-up stopped early) would replace the user's settings with nothing.
    if (!settings_folder.empty() && !settings_path.empty())
        settings.save(settings_path);
    stop_image_library();
}

void mw_application::stop_image_library()
{
    if (image_library_started) {
        image_library::stop();
        image_library_started = false;
    }
}

bool mw_application::initialise()
{
    program_folder = find_program_folder();
    settings_folder = find_settings_folder(program_folder);
    font_folders = font_search_folders(current_font_places(program_folder));

    image_library::start();
    image_library_started = true;

    canvas = new mw_canvas(this);
    if (!canvas->initialise())
        return false;

    file_panel = new mw_file_panel(this);
    preview_panel = new mw_preview_panel(this);
    properties_panel = new mw_properties_panel(this);
    element_panel = new mw_element_panel(this);

    if (!load_or_create_settings(settings_folder + L"settings.xml")) {
        show_error_box(this, "Error", "Unable to load or create settings.  Please check read-only status.");
        settings_folder.clear();
    }

    SetMinSize(wxSize(400, 300));
    restore_window_layout();
    add_panes();
    restore_pane_layout();
    dock_manager.Update();
    build_menus();
    update_title();
    ready = true;
    return true;
}

void mw_application::add_panes()
{
    dock_manager.AddPane(file_panel, wxAuiPaneInfo().Name("File Browser").Caption("File Browser").Left());
    dock_manager.AddPane(preview_panel, wxAuiPaneInfo().Name("Image Preview").Caption("Image Preview").Left());
    dock_manager.AddPane(properties_panel, wxAuiPaneInfo().Name("Properties").Caption("Properties").Right());
    dock_manager.AddPane(element_panel, wxAuiPaneInfo().Name("Elements").Caption("Elements").Right());
    dock_manager.AddPane(canvas, wxAuiPaneInfo()
                                     .Name("Canvas")
                                     .Caption("Canvas")
                                     .Center()
                                     .Dockable(false)
                                     .CaptionVisible(false)
                                     .CloseButton(false));
}

void mw_application::update_title()
{
    const std::wstring name = project_path.empty() ? std::wstring(L"Untitled") : file_name_of(project_path);
    SetTitle(wxString::Format("Moodwall - (%d x %d) - %s%s", canvas ? canvas->board_width : 0,
                              canvas ? canvas->board_height : 0, display_text(name), modified ? "*" : ""));
}

void mw_application::mark_modified()
{
    if (modified)
        return;
    modified = true;
    update_title();
}

bool mw_application::confirm_save_changes()
{
    if (!modified)
        return true;
    const std::wstring shown = project_path.empty() ? std::wstring(L"Untitled") : project_path;
    if (!ask_yes_no(this, "Save Changes?", wxString(L"Do you want to save changes to " + shown + L"?")))
        return true;
    // Yes followed by a cancelled file dialog keeps the board: only a save lets the caller go on.
    return save_project() == save_result::saved;
}

save_result mw_application::save_project()
{
    return save_project_to(project_path);
}

save_result mw_application::save_project_to(std::wstring path)
{
    if (path.empty() && run_file_dialog(L"Save Project...", this, file_dialog_mode::save, path,
                                        project_file_filter, dialog_folder()))
        remember_dialog_folder(path);
    if (path.empty())
        return save_result::cancelled;
    if (!canvas->save_project(path))
        return save_result::failed;
    project_path = path;
    remember_recent_project(path);
    if (modified) {
        modified = false;
        update_title();
    }
    update_title();
    return save_result::saved;
}

void mw_application::refresh_views()
{
    if (!ready)
        return;
    properties_panel->refresh();
    canvas->compose();
}

void mw_application::show_board()
{
    if (!ready)
        return;
    canvas->compose();
    preview_panel->surface.show();
}

void mw_application::on_paint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    show_board();
}

void mw_application::on_idle(wxIdleEvent& event)
{
    show_board();
    event.Skip();
}

void mw_application::on_erase_background(wxEraseEvent&)
{
    // The panes cover the frame; erasing it would only flicker.
}

void mw_application::on_size(wxSizeEvent& event)
{
    if (ready)
        save_window_layout();
    event.Skip();
}

void mw_application::on_move(wxMoveEvent& event)
{
    if (ready)
        save_window_layout();
    event.Skip();
}

void mw_application::on_maximize(wxMaximizeEvent& event)
{
    if (ready)
        save_window_layout();
    event.Skip();
}

void mw_application::on_close(wxCloseEvent& event)
{
    // Not skipping keeps the window open even for a forced close (Exit): a
    // failed or cancelled save must not lose the board.
    if (!confirm_save_changes()) {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    save_window_layout();
    event.Skip();
}

} // namespace quorvel

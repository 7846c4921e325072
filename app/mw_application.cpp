#include "app/mw_application.h"

#include <wx/dcclient.h>
#include <wx/gdicmn.h>

#include "app/app_folders.h"
#include "app/frame_icon.h"
#include "app/frame_outline.h"
#include "app/menu_ids.h"
#include "app/message_boxes.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "app/run_file_dialog.h"
#include "board/font_folders.h"
#include "app/save_changes_prompt.h"
#include "board/project_file.h"
#include "canvas/canvas_menu_ids.h"
#include "canvas/mw_canvas.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"
#include "platform/wx_file_names.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "panels/mw_properties_panel.h"

namespace quorvel {

namespace {

// The timer that writes settings.xml once the window is still.
constexpr int id_settings_timer = 5000;
// The timer that looks at the frame again while the window manager places it.
constexpr int id_placement_timer = 5001;

} // namespace

wxBEGIN_EVENT_TABLE(mw_application, wxFrame)
    EVT_PAINT(mw_application::on_paint)
    EVT_IDLE(mw_application::on_idle)
    EVT_ERASE_BACKGROUND(mw_application::on_erase_background)
    EVT_SIZE(mw_application::on_size)
    EVT_MOVE(mw_application::on_move)
    EVT_MAXIMIZE(mw_application::on_maximize)
    EVT_CLOSE(mw_application::on_close)
    EVT_SHOW(mw_application::on_show)
    EVT_TIMER(id_settings_timer, mw_application::on_settings_quiet)
    EVT_TIMER(id_placement_timer, mw_application::on_placement_check)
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
    EVT_MENU_RANGE(id_zoom_in, id_zoom_actual_size, mw_application::on_zoom)
    EVT_MENU(id_select_all, mw_application::on_select_all)
    EVT_MENU(id_deselect_all, mw_application::on_deselect_all)
    EVT_MENU(id_delete_selected, mw_application::on_delete_selected)
    EVT_MENU(id_insert_image, mw_application::on_insert_image)
    EVT_MENU(id_insert_image_here, mw_application::on_insert_image_here)
    EVT_MENU(id_insert_text, mw_application::on_insert_text)
    EVT_MENU(id_undo, mw_application::on_undo)
    EVT_MENU(id_redo, mw_application::on_redo)
    EVT_CHAR_HOOK(mw_application::on_char_hook)
wxEND_EVENT_TABLE()

namespace {

// wxAUI_MGR_DEFAULT: floating allowed, transparent hint, hint fade.
constexpr unsigned int dock_flags = 201;

} // namespace

mw_application::mw_application()
    : wxFrame(nullptr, wxID_ANY, "Moodwall", wxDefaultPosition, wxSize(800, 600),
              wxDEFAULT_FRAME_STYLE, "frame"),
      dock_manager(this, dock_flags),
      settings_timer(this, id_settings_timer),
      placement_timer(this, id_placement_timer)
{
    SetIcons(make_frame_icons());
    watch_frame_geometry(*this, [this] { follow_window_geometry(); });
    keep_modal_dialogs_on_top(*this);
}

mw_application::~mw_application()
{
    // From here on the frame's parts go one by one, and a part going may still paint the
    // frame (a sheet's editor closing draws the sheet at once): nothing may be shown with
    // them, nor any notice fanned out to them.
    ready = false;
    // A clean exit: the board was saved or given up.
    forget_recovery_copy();
    dock_manager.UnInit();
    // The windows refer to the board and its editing path, which go with this object's
    // members: they go first.
    DestroyChildren();
    canvas = nullptr;
    file_panel = nullptr;
    preview_panel = nullptr;
    properties_panel = nullptr;
    element_panel = nullptr;
    new_project_dialog = nullptr;
    settings_dialog = nullptr;
    if (report_handler_set)
        set_report_handler(report_handler());
    // Only a document that was loaded or created may be written back: one never
    // read (start-up stopped early) would replace the user's settings with nothing.
    if (!settings_folder.empty() && !settings_path.empty())
        settings.save(settings_path);
}

bool mw_application::initialise()
{
    program_folder = find_program_folder();
    settings_folder = find_settings_folder(program_folder);
    font_folders = font_search_folders(current_font_places(program_folder));

    start_recovery();
    if (!load_fonts())
        return false;
    // A new board covers the screen.
    const wxSize screen = wxGetDisplaySize();
    board.board_width = screen.GetWidth();
    board.board_height = screen.GetHeight();
    board.background = default_background;

    canvas = new mw_canvas(this, edits, fonts);
    canvas->initialise();
    canvas->set_view_notices(this);
    // What the board's own code reports appears over the frame.
    set_report_handler([this](const std::wstring& caption, const std::wstring& text) {
        show_error_box(this, caption, text);
    });
    report_handler_set = true;

    file_panel = new mw_file_panel(this);
    preview_panel = new mw_preview_panel(this);
    file_panel->show_picture = [this](const std::wstring& path) { preview_panel->show_picture(path); };
    properties_panel = new mw_properties_panel(this, edits, fonts);
    element_panel = new mw_element_panel(this, edits);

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
    make_status_bar();
    update_title();
    ready = true;
    show_status();
    return true;
}

mw_new_project& mw_application::new_project_box()
{
    if (!new_project_dialog)
        new_project_dialog = new mw_new_project(this);
    return *new_project_dialog;
}

mw_project_settings& mw_application::settings_box()
{
    if (!settings_dialog)
        settings_dialog = new mw_project_settings(this);
    return *settings_dialog;
}

bool mw_application::load_fonts()
{
    std::wstring error;
    if (!fonts.load_found(font_folders, error)) {
        show_error_box(this, "Load Error", error);
        return false;
    }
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
    // A floating pane lives in a window of its own, where the frame's keys would not reach.
    for (wxWindow* pane : {static_cast<wxWindow*>(file_panel), static_cast<wxWindow*>(preview_panel),
                           static_cast<wxWindow*>(properties_panel), static_cast<wxWindow*>(element_panel)})
        pane->Bind(wxEVT_CHAR_HOOK, &mw_application::on_char_hook, this);
}

void mw_application::update_title()
{
    const std::wstring name = project_path.empty() ? std::wstring(L"Untitled") : file_name_of(project_path);
    SetTitle(wxString::Format("Moodwall - (%d x %d) - %s%s", board.board_width, board.board_height,
                              display_text(name), modified() ? "*" : ""));
}

bool mw_application::confirm_save_changes()
{
    if (!modified())
        return true;
    const std::wstring shown = project_path.empty() ? std::wstring(L"Untitled") : project_path;
    switch (ask_save_changes(this, wxString(L"Do you want to save changes to " + shown + L"?"))) {
    case save_answer::discard:
        // The caller may still keep the board (a cancelled New): the count starts again for it.
        forget_recovery_copy();
        note_edit_for_recovery();
        return true;
    case save_answer::save:
        // A cancelled or failed save keeps the board: only a save lets the caller go on.
        return save_project() == save_result::saved;
    case save_answer::cancel:
        break;
    }
    return false;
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
    if (!quorvel::save_project(board, path))
        return save_result::failed;
    project_path = path;
    forget_recovery_copy();
    remember_recent_project(path);
    edits.mark_saved();
    update_title();
    return save_result::saved;
}

void mw_application::board_changed(const board_change& what)
{
    note_edit_for_recovery();
    if (!ready)
        return;
    canvas->show_change(what);
    if (what.item_list || what.selection)
        element_panel->refresh();
    if (what.board || what.item_list || what.items || what.selection)
        properties_panel->refresh();
    if (what.board || what.title)
        update_title();
    if (what.board || what.items || what.selection || what.item_list)
        show_status();
    sync_edit_menu();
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
    // Composes only what changed since the last time (nothing, mostly) and shows the surface.
    show_board();
    event.Skip();
}

void mw_application::on_erase_background(wxEraseEvent&)
{
    // The panes cover the frame; erasing it would only flicker.
}

void mw_application::on_size(wxSizeEvent& event)
{
    follow_window_geometry();
    event.Skip();
}

void mw_application::on_move(wxMoveEvent& event)
{
    follow_window_geometry();
    event.Skip();
}

void mw_application::on_maximize(wxMaximizeEvent& event)
{
    follow_window_geometry();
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

// The frame's menu bar and the commands behind it.
#include "app/mw_application.h"

#include <wx/menu.h>

#include "app/about_box.h"
#include "app/menu_ids.h"
#include "app/message_boxes.h"
#include "app/run_file_dialog.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "panels/mw_properties_panel.h"

namespace quorvel {

namespace {

struct menu_entry {
    int id;
    const char* label;     // shown unchanged, the shortcut after a tab
    const char* shortcut;  // empty: none
    const char* help;
};

void append(wxMenu& menu, const menu_entry& entry, wxItemKind kind = wxITEM_NORMAL)
{
    wxString label = entry.label;
    if (*entry.shortcut)
        label << '\t' << entry.shortcut;
    menu.Append(entry.id, label, entry.help, kind);
}

const menu_entry view_entries[] = {
    {id_view_file_browser, "View &File Browser Panel", "", "View the file browser panel."},
    {id_view_image_preview, "View I&mage Preview Panel", "", "View the image preview panel."},
    {id_view_elements, "View &Elements Panel", "", "View the elements panel."},
    {id_view_properties, "View &Properties Panel", "", "View the propreties panel."},
};

} // namespace

void mw_application::build_menus()
{
    auto* file = new wxMenu;
    append(*file, {id_new_project, "&New Project", "Ctrl+N", "Create a new moodwall."});
    append(*file, {id_open_project, "&Open Project", "Ctrl+O", "Open an existing moodwall project."});
    recent_menu = new wxMenu;
    file->AppendSubMenu(recent_menu, "Open &Recent", "Open one of the projects used last.")->SetId(id_open_recent);
    append(*file, {id_save_project, "&Save Project", "Ctrl+S", "Save your moodwall project."});
    append(*file, {id_save_project_as, "S&ave Project As...", "Ctrl+Shift+S",
                   "Save your moodwall project to a new file."});
    file->AppendSeparator();
    append(*file, {id_export_image, "&Export Final Image...", "Ctrl+E", "Save a compiled image of the scene."});
    file->AppendSeparator();
    append(*file, {id_exit, "E&xit", "Ctrl+Q", "Quit application."});

    // No Delete shortcut: the canvas handles that key while it has the focus,
    // and a menu shortcut would also fire while the user edits a side panel's field.
    auto* edit = new wxMenu;
    append(*edit, {id_project_settings, "&Project Settings", "", "Edit the current project's settings."});
    edit->AppendSeparator();
    append(*edit, {id_delete_selected, "D&elete Selected", "", "Deletes the current selection."});
    append(*edit, {id_deselect_all, "&Deselect All", "", "Clear the current selection."});

    auto* insert = new wxMenu;
    append(*insert, {id_insert_image, "Insert &Image", "Ctrl+I", "Insert a new image."});
    append(*insert, {id_insert_text, "Insert &Text", "Ctrl+T", "Insert a new text item."});

    view_menu = new wxMenu;
    for (const menu_entry& entry : view_entries)
        append(*view_menu, entry, wxITEM_CHECK);
    sync_view_checks();

    auto* help = new wxMenu;
    append(*help, {id_about, "&About", "", "Read information about this program."});

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(insert, "&Insert");
    bar->Append(view_menu, "&View");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
    rebuild_recent_menu();
}

wxAuiPaneInfo& mw_application::view_pane(int id)
{
    switch (id) {
    case id_view_file_browser: return dock_manager.GetPane(file_panel);
    case id_view_image_preview: return dock_manager.GetPane(preview_panel);
    case id_view_elements: return dock_manager.GetPane(element_panel);
    default: return dock_manager.GetPane(properties_panel);
    }
}

void mw_application::sync_view_checks()
{
    if (!view_menu)
        return;
    for (const menu_entry& entry : view_entries) {
        const wxAuiPaneInfo& pane = view_pane(entry.id);
        view_menu->Check(entry.id, pane.IsOk() && pane.IsShown());
    }
}

void mw_application::on_exit(wxCommandEvent&)
{
    save_window_layout();
    Close(true);
}

void mw_application::on_new_project(wxCommandEvent&)
{
    if (!confirm_save_changes())
        return;
    if (!canvas->new_board())
        return;
    project_path.clear();
    // A new board has never been saved.
    if (!modified) {
        modified = true;
        update_title();
    }
    update_title();
}

void mw_application::on_open_project(wxCommandEvent&)
{
    if (!confirm_save_changes())
        return;
    std::wstring path;
    if (!run_file_dialog(L"Open Project...", this, file_dialog_mode::open, path, project_file_filter,
                         dialog_folder()))
        return;
    remember_dialog_folder(path);
    open_project(path);
}

bool mw_application::open_project(const std::wstring& path)
{
    if (!canvas->load_project(path))
        return false;
    project_path = path;
    if (modified) {
        modified = false;
        update_title();
    }
    update_title();
    remember_recent_project(path);
    return true;
}

void mw_application::on_open_recent(wxCommandEvent& event)
{
    const std::vector<std::wstring> paths = recent_projects();
    const std::size_t index = std::size_t(event.GetId() - id_recent_first);
    if (index >= paths.size())
        return;
    const std::wstring path = paths[index];
    // Asked before the save prompt: there is nothing to open, so nothing to save for.
    if (!file_exists(path)) {
        forget_recent_project(path);
        show_error_box(this, "Load Error",
                       wxString(path + L" no longer exists; it was removed from the recent projects."));
        return;
    }
    if (!confirm_save_changes())
        return;
    open_project(path);
}

void mw_application::on_save_project(wxCommandEvent&)
{
    // The canvas has reported a failure; a cancelled dialog ends quietly.
    save_project();
}

void mw_application::on_save_project_as(wxCommandEvent&)
{
    project_path.clear();
    save_project();
}

void mw_application::on_view_pane(wxCommandEvent& event)
{
    wxAuiPaneInfo& pane = view_pane(event.GetId());
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    dock_manager.Update();
    sync_view_checks();
}

void mw_application::on_update_view(wxUpdateUIEvent&)
{
    // A pane closed with its own button changes no menu item by itself.
    sync_view_checks();
}

void mw_application::on_about(wxCommandEvent&)
{
    show_about_box(this);
}

void mw_application::on_project_settings(wxCommandEvent&)
{
    canvas->edit_project_settings();
}

void mw_application::on_deselect_all(wxCommandEvent&)
{
    // Only the flags: the next idle event draws the board without the frame.
    canvas->image_blocks->deselect_all();
    canvas->text_blocks->deselect_all();
}

void mw_application::on_delete_selected(wxCommandEvent&)
{
    canvas->delete_selection();
}

void mw_application::on_insert_image(wxCommandEvent&)
{
    canvas->insert_image(false);
}

void mw_application::on_insert_text(wxCommandEvent&)
{
    canvas->insert_text(false);
}

} // namespace quorvel

// The frame's menu bar and the commands behind it.
#include "app/mw_application.h"

#include <iterator>

#include <wx/accel.h>
#include <wx/menu.h>

#include "app/about_box.h"
#include "app/menu_ids.h"
#include "app/menu_shortcuts.h"
#include "app/missing_pictures.h"
#include "app/message_boxes.h"
#include "app/run_file_dialog.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "board/board_export.h"
#include "board/project_file.h"
#include "canvas/mw_canvas.h"
#include "elements/read_ahead_pictures.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"
#include "imaging/picture_format.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "panels/mw_properties_panel.h"
#include "platform/progress_dialog.h"

namespace quorvel {

namespace {

struct menu_entry {
    int id;
    const char* label;     // shown unchanged, the shortcut after a tab
    const char* shortcut;  // empty: none
    const char* help;
};

// wxWidgets reads what follows the tab as the item's accelerator, so "&Undo" with "Ctrl+Z" becomes
// "&Undo\tCtrl+Z". An entry without a shortcut gets no tab.
void append(wxMenu& menu, const menu_entry& entry, wxItemKind kind = wxITEM_NORMAL)
{
    wxString label = entry.label;
    if (*entry.shortcut)
        label << '\t' << entry.shortcut;
    menu.Append(entry.id, label, entry.help, kind);
}

// Both build_menus and sync_view_checks walk this table. A new entry also needs its own case in
// view_pane, or it would show and hide the properties panel.
const menu_entry view_entries[] = {
    {id_view_file_browser, "View &File Browser Panel", "", "View the file browser panel."},
    {id_view_image_preview, "View I&mage Preview Panel", "", "View the image preview panel."},
    {id_view_elements, "View &Elements Panel", "", "View the elements panel."},
    {id_view_properties, "View &Properties Panel", "", "View the propreties panel."},
};

} // namespace

// Builds the menus and keeps pointers to the three that change later: recent, edit and view. The
// functions that update those return early while their pointer is null, so they can be called
// before this has run.
void mw_application::build_menus()
{
    auto* file = new wxMenu;
    append(*file, {id_new_project, "&New Project", "Ctrl+N", "Create a new moodwall."});
    append(*file, {id_open_project, "&Open Project", "Ctrl+O", "Open an existing moodwall project."});
    recent_menu = new wxMenu;
    // AppendSubMenu picks an id of its own. The fixed one lets rebuild_recent_menu enable or grey
    // the whole submenu through the menu bar.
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
    edit_menu = new wxMenu;
    wxMenu* edit = edit_menu;
    append(*edit, {id_undo, "&Undo", "Ctrl+Z", "Undo the last change."});
    append(*edit, {id_redo, "&Redo", "Ctrl+Shift+Z", "Redo the last change undone."});
    edit->AppendSeparator();
    append(*edit, {id_project_settings, "&Project Settings", "", "Edit the current project's settings."});
    edit->AppendSeparator();
    append(*edit, {id_delete_selected, "D&elete Selected", "", "Deletes the current selection."});
    append(*edit, {id_select_all, "Select &All", "Ctrl+A", "Select every item of the board."});
    append(*edit, {id_deselect_all, "&Deselect All", "Ctrl+Shift+A", "Clear the current selection."});

    auto* insert = new wxMenu;
    append(*insert, {id_insert_image, "Insert &Image", "Ctrl+I", "Insert a new image."});
    append(*insert, {id_insert_text, "Insert &Text", "Ctrl+T", "Insert a new text item."});

    view_menu = new wxMenu;
    for (const menu_entry& entry : view_entries)
        append(*view_menu, entry, wxITEM_CHECK);
    // Comes after the loop because it checks items by id, and each entry of the table must already
    // be in the menu.
    sync_view_checks();
    view_menu->AppendSeparator();
    auto* zoom = new wxMenu;
    append(*zoom, {id_zoom_in, "Zoom &In", "Ctrl++", "Show the board larger, about the middle of the view."});
    append(*zoom, {id_zoom_out, "Zoom &Out", "Ctrl+-", "Show the board smaller, about the middle of the view."});
    append(*zoom, {id_zoom_to_fit, "Zoom to &Fit", "Ctrl+0", "Show the whole board."});
    append(*zoom, {id_zoom_actual_size, "&Actual Size", "Ctrl+1", "Show the board at 100 %."});
    view_menu->AppendSubMenu(zoom, "&Zoom", "Zoom the view of the board.")->SetId(id_zoom_menu);

    auto* help = new wxMenu;
    append(*help, {id_about, "&About", "", "Read information about this program."});

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(insert, "&Insert");
    bar->Append(view_menu, "&View");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
    // Must follow SetMenuBar: the submenu is enabled or greyed through GetMenuBar, and that step
    // is passed over while the frame has no bar.
    rebuild_recent_menu();
    sync_edit_menu();

    // Redo has a second shortcut, which a menu item cannot hold; so do the zoom steps,
    // for keyboards where Plus needs Shift and for the number pad.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'Y', id_redo},
        {wxACCEL_CTRL, '=', id_zoom_in},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, id_zoom_in},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, id_zoom_out},
    };
    SetAcceleratorTable(wxAcceleratorTable(int(std::size(keys)), keys));
}

// Brings the labels and the enabled state of Undo and Redo in line with the edit history. With a
// step named "Move" to undo, the label becomes "&Undo Move\tCtrl+Z"; with none it is
// "&Undo\tCtrl+Z" and greyed.
void mw_application::sync_edit_menu()
{
    if (!edit_menu)
        return;
    const auto show = [this](int id, const wxString& verb, const wxString& shortcut, bool can, const std::wstring& name) {
        // SetLabel replaces the whole text including the accelerator, so the shortcut is added
        // again each time. It has to match the one given in build_menus, or the key would change
        // at the first update.
        edit_menu->SetLabel(id, "&" + verb + (can ? " " + wxString(name) : wxString()) + "\t" + shortcut);
        edit_menu->Enable(id, can);
    };
    show(id_undo, "Undo", "Ctrl+Z", edits.can_undo(), edits.undo_name());
    show(id_redo, "Redo", "Ctrl+Shift+Z", edits.can_redo(), edits.redo_name());
}

// Finds the docking pane behind a View menu id. An id without a case of its own gives the
// properties panel. The pane may be one the manager doesn't know, so callers test IsOk before
// using it.
wxAuiPaneInfo& mw_application::view_pane(int id)
{
    switch (id) {
    case id_view_file_browser: return dock_manager.GetPane(file_panel);
    case id_view_image_preview: return dock_manager.GetPane(preview_panel);
    case id_view_elements: return dock_manager.GetPane(element_panel);
    default: return dock_manager.GetPane(properties_panel);
    }
}

// Takes the check marks from the panes themselves, so that they are right however a pane was shown
// or hidden. A pane the manager does not know counts as hidden.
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
    // The layout is read from the docking manager and the properties panel, so it is saved before
    // the frame starts to close.
    save_window_layout();
    Close(true);
}

void mw_application::on_new_project(wxCommandEvent&)
{
    if (!confirm_save_changes())
        return;
    new_board();
}

// Asks for size, colour and resolution, then replaces the board. Returns false with the board
// unchanged when the dialog is cancelled. It does not ask about unsaved changes: on_new_project
// does that first, and another caller has to do the same.
bool mw_application::new_board()
{
    mw_new_project& dialog = new_project_box();
    // The dialog object is kept between uses, so values from the last time are cleared before it
    // is shown.
    dialog.reset_defaults();
    // The dialog ends with 1 when accepted, not with wxID_OK.
    if (dialog.ShowModal() != 1)
        return false;
    board_document fresh;
    fresh.board_width = dialog.width;
    fresh.board_height = dialog.height;
    fresh.background = dialog.colour;
    fresh.dpi = dialog.dpi;
    // With no path, export_suggestion offers "Untitled" and dialog_folder falls back to the last
    // folder used. Cleared before update_title, so that the title is made from the new state.
    project_path.clear();
    // An empty board has nothing to lose: closing it asks nothing.
    edits.replace_board(fresh, true);
    update_title();
    return true;
}

void mw_application::on_open_project(wxCommandEvent&)
{
    // Asked before the file dialog, so a user who backs out here has not picked a file for
    // nothing.
    if (!confirm_save_changes())
        return;
    std::wstring path;
    if (!run_file_dialog(L"Open Project...", this, file_dialog_mode::open, path, project_file_filter,
                         dialog_folder()))
        return;
    remember_dialog_folder(path);
    open_project(path);
}

// Reads into a separate document and swaps it in only once the reading and the question of missing
// pictures are both settled. Returns false on a cancel, a failed read or unsettled pictures, and
// the current board and project path then stay. Unsaved changes are the caller's concern: both
// menu handlers confirm them first.
bool mw_application::open_project(const std::wstring& path)
{
    board_document opened;
    work_progress progress;
    project_reading reading;
    // Pictures that are not found do not fail the read; they stay in the document for
    // settle_missing_pictures to deal with below.
    reading.missing = missing_pictures::kept;
    reading.progress = &progress;
    project_outcome read;
    // Cancelled: the board, its selection and the project's name stay as they were.
    if (!run_with_progress(this, "Opening Project", wxString(L"Reading " + file_name_of(path) + L"..."), progress,
                           [&] { read = read_project_file(opened, fonts, path, reading); }))
        return false;
    // A board that cannot be read leaves this one as it was, only without a selection.
    edits.deselect_all();
    if (!read.read)
        report_error(L"Load Error", read.error);
    bool located = false;
    // The order of the test matters: a document that failed to read never reaches
    // settle_missing_pictures. That call also sets located, which decides below whether the board
    // starts as modified.
    if (!read.read ||
        !settle_missing_pictures(this, opened, path, [this](const std::wstring& chosen) { remember_dialog_folder(chosen); },
                                 located))
        return false;
    // Set only after the last step that can fail, so a project that did not open never lends its
    // name to the board still shown.
    project_path = path;
    // A located picture's new path is a change the file does not have yet.
    edits.replace_board(opened, !located);
    update_title();
    remember_recent_project(path);
    return true;
}

// Opens the entry whose index is the event's id less id_recent_first: id_recent_first + 2 is the
// third path, shown with key 3.
void mw_application::on_open_recent(wxCommandEvent& event)
{
    const std::vector<std::wstring> paths = recent_projects();
    // An id below the first would turn into a very large unsigned number, so the one comparison
    // below catches both ends of the range.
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
    // The failure has been reported; a cancelled dialog ends quietly.
    save_project();
}

void mw_application::on_save_project_as(wxCommandEvent&)
{
    // The dialog asks for the name; a cancelled or failed save leaves the project where it was.
    save_project_to(std::wstring());
}

void mw_application::on_view_pane(wxCommandEvent& event)
{
    wxAuiPaneInfo& pane = view_pane(event.GetId());
    // An unknown pane is left alone: there is nothing to toggle.
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    // Show only sets a flag in the pane's description; Update makes the manager lay the windows
    // out again.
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
    edit_project_settings();
}

void mw_application::edit_project_settings()
{
    mw_project_settings& dialog = settings_box();
    // The dialog object is reused, so it is filled from the board each time; otherwise it could
    // show the values of an earlier visit or of another project.
    dialog.set_values(board.board_width, board.board_height, board.background, board.dpi);
    if (dialog.ShowModal() != 1)
        return;
    // Items stay where they are, also where the board shrinks under them.
    edits.change_board(dialog.width, dialog.height, dialog.colour, dialog.dpi);
}

void mw_application::on_select_all(wxCommandEvent&)
{
    edits.select_all();
}

void mw_application::on_deselect_all(wxCommandEvent&)
{
    edits.deselect_all();
}

void mw_application::on_delete_selected(wxCommandEvent&)
{
    edits.delete_selection();
}

void mw_application::on_insert_image(wxCommandEvent&)
{
    insert_image(false);
}

void mw_application::on_insert_image_here(wxCommandEvent&)
{
    insert_image(true);
}

// Asks for a picture, reads it with a progress dialog and hands it to the edit history. A cancel
// in either dialog leaves the board as it was.
void mw_application::insert_image(bool at_pointer)
{
    // Taken before the file dialog opens, because the pointer moves away from the chosen spot
    // while the user picks a file.
    const wxPoint at = canvas->insertion_point(at_pointer);
    std::wstring path;
    if (!run_file_dialog(L"Open Image...", this, file_dialog_mode::open, path, open_picture_filter(), dialog_folder()))
        return;
    remember_dialog_folder(path);
    // Judged by the path alone, so an unsupported name is turned down before time is spent reading
    // the file.
    if (!format_of_path(path)) {
        show_error_box(this, "Load Error", wxString(replace_all(L"Unsupported image file: %s.", L"%s", path)));
        return;
    }
    work_progress progress;
    read_ahead_pictures ahead;
    if (!run_with_progress(this, "Inserting Picture", wxString(L"Reading " + file_name_of(path) + L"..."), progress,
                           [&] { ahead = read_ahead_pictures::read_files({path}, &progress); }))
        return;
    // The pictures read under the progress dialog go along, so that a long read happens where it
    // can be cancelled.
    edits.insert_picture(path, at.x, at.y, &ahead);
}

void mw_application::on_insert_text(wxCommandEvent&)
{
    insert_text(false);
}

void mw_application::insert_text(bool at_pointer)
{
    canvas->insert_text(at_pointer);
}

void mw_application::on_undo(wxCommandEvent&)
{
    edits.undo();
}

void mw_application::on_redo(wxCommandEvent&)
{
    edits.redo();
}

// The frame gets the key here before the control with the focus does. If a menu command takes it,
// the event is not skipped and the key ends here, so it cannot act a second time in that control.
void mw_application::on_char_hook(wxKeyEvent& event)
{
    // A list or a field with the focus keeps such keys to itself (Ctrl+I is Tab to it).
    const int id = menu_shortcut_command(GetMenuBar(), GetAcceleratorTable(), event);
    // Without Skip, keys that are no shortcut would never reach the focused control, and typing in
    // a panel's field would stop working. A command that nothing handled is passed on in the same
    // way.
    if (id == wxID_NONE || !ProcessCommand(id))
        event.Skip();
}

} // namespace quorvel

#pragma once
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "app/save_result.h"
#include "app/window_placement.h"
#include "board/export_settings.h"
#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "board/board_notices.h"
#include "canvas/view_notices.h"
#include "foundation/config_document.h"

class wxMenu;

namespace quorvel {

class mw_canvas;
class mw_file_panel;
class mw_preview_panel;
class mw_project_settings;
class mw_properties_panel;
class mw_element_panel;
class mw_new_project;

// The main window: owns the board, its fonts and its editing path, creates and docks
// the canvas and the side panels, and hands each what it needs. It hears of every
// change of the board and tells the windows that show it; it owns the project path.
class mw_application : public wxFrame, public board_notices, public view_notices {
public:
    mw_application();
    ~mw_application() override;

    // The start-up sequence; false means the application cannot start.
    bool initialise();
    // The five fonts from the program folder; false (after a "Load Error" box) when one is missing.
    bool load_fonts();
    void update_title();
    // The board has changes that are not in its file.
    bool modified() const { return edits.modified(); }
    // Asks whether to save a modified board: Save, Don't Save or Cancel. True: the
    // caller may replace or close it.
    bool confirm_save_changes();
    // Saves the board to project_path, asking for a path first when there is none.
    save_result save_project();
    // Loads the project as File > Open does after its dialog; false after the
    // canvas has shown why not (path and flag unchanged then).
    bool open_project(const std::wstring& path);
    // Runs `work` once the window manager has taken the frame in (at once when it has), so
    // that the dialogs it may show are placed over the frame and not covered by it.
    void when_mapped(std::function<void()> work);

    // Projects opened or saved last, newest first, as kept in settings.xml.
    static constexpr std::size_t recent_limit = 10;
    std::vector<std::wstring> recent_projects();
    void remember_recent_project(const std::wstring& path);
    void forget_recent_project(const std::wstring& path);
    // The File > Open Recent entries follow the list.
    void rebuild_recent_menu();
    // Where file dialogs start: the open project's folder, else the folder of
    // the last file chosen, else the user's Pictures folder, else home.
    std::wstring dialog_folder();
    // Notes the folder of a file the user chose in a dialog.
    void remember_dialog_folder(const std::wstring& chosen);
    // The name the export dialog offers: the project's name (or "Untitled")
    // with the extension of the last export ("png" at first).
    std::wstring export_suggestion();
    // The menu bar with its five menus; the View menu is kept in view_menu.
    void build_menus();
    // Check marks of the View menu follow the panes that are shown.
    void sync_view_checks();
    // Undo and Redo name the step they would take and are greyed when there is none.
    void sync_edit_menu();
    // Fans a change of the board out to the windows.
    void board_changed(const board_change& what) override;
    // The status bar follows the view and the pointer.
    void view_changed() override;
    void pointer_moved(bool over, std::int64_t x, std::int64_t y) override;
    // The status bar's fields for the board, the selection and the zoom.
    void show_status();

    // Board commands. New: false when the dialog was cancelled.
    bool new_board();
    void edit_project_settings();
    // at_pointer: centred on the mouse pointer, otherwise on the middle of the view.
    void insert_image(bool at_pointer);
    void insert_text(bool at_pointer);

    // Window layout in the settings document.
    bool load_or_create_settings(const std::wstring& path);
    void fill_default_settings();
    int stored_position_x();
    int stored_position_y();
    int stored_width();
    int stored_height();
    bool stored_maximized();
    std::wstring stored_perspective();
    void set_stored_position_x(int value);
    void set_stored_position_y(int value);
    void set_stored_width(int value);
    void set_stored_height(int value);
    void set_stored_maximized(bool value);
    void set_stored_perspective(const std::wstring& value);
    // Maximize flag, position and size; the perspective follows once the panes exist.
    void restore_window_layout();
    void restore_pane_layout();
    // Notes the layout in the settings and writes them now.
    void save_window_layout();
    // What a size, move or maximize event tells: the layout is noted, put back
    // where the window manager lost it, and written once the window is still.
    // `rechecked`: a look taken while the manager places the frame, not an event.
    void follow_window_geometry(bool rechecked = false);

    // Export options kept in settings.xml when the user asked to remember them; the defaults otherwise.
    bool stored_export_remember() const;
    export_settings stored_export_settings() const;
    // Records the choice and writes settings.xml; the values only when they are to be remembered.
    void store_export_settings(const export_settings& chosen, bool remember);
    // The options dialog for an export to `path`; false when cancelled.
    bool ask_export_options(const std::wstring& path, export_settings& chosen);

    // The recovery copy: this program's file in the state folder, written a minute of editing
    // after a change while the board is modified, removed once it is saved or discarded.
    static constexpr int recovery_interval_ms = 60 * 1000;
    void start_recovery();
    // The timer runs once per minute of editing; a change starts it when it is not running.
    void note_edit_for_recovery();
    // The timer's work: the copy written, or removed when the board is no longer modified.
    void write_recovery_copy();
    void forget_recovery_copy();
    // At start-up: copies left by programs no longer running are offered one by one (Restore,
    // Discard, Later); true when one was restored.
    bool offer_recovery();
    std::wstring recovery_file;
    wxTimer recovery_timer;
    // Declared before the windows, which refer to them.
    board_document board;
    board_fonts fonts;
    board_edits edits{board, *this};

    std::wstring project_path;
    wxMenu* view_menu = nullptr;
    wxMenu* recent_menu = nullptr;
    wxMenu* edit_menu = nullptr;
    wxAuiManager dock_manager;
    bool ready = false;
    mw_canvas* canvas = nullptr;
    mw_file_panel* file_panel = nullptr;
    mw_preview_panel* preview_panel = nullptr;
    mw_properties_panel* properties_panel = nullptr;
    mw_element_panel* element_panel = nullptr;
    // The New Project and Project Settings dialogs, made when first asked for: the first
    // frame shows neither, and making them was a sixth of the time start-up took.
    mw_new_project& new_project_box();
    mw_project_settings& settings_box();
    mw_new_project* new_project_dialog = nullptr;
    mw_project_settings* settings_dialog = nullptr;
    std::wstring program_folder;
    // Where the board fonts are looked for, in order.
    std::vector<std::wstring> font_folders;
    std::wstring settings_folder;
    std::wstring settings_path;
    config_document settings;
    // The normal geometry as the frame's events tell it.
    window_placement placement;
    // Runs out once the window has stopped moving; then settings.xml is written.
    wxTimer settings_timer;
    // Runs while the window manager places the frame.
    wxTimer placement_timer;

private:
    void add_panes();
    void on_paint(wxPaintEvent& event);
    void on_idle(wxIdleEvent& event);
    void on_erase_background(wxEraseEvent& event);
    void on_size(wxSizeEvent& event);
    void on_move(wxMoveEvent& event);
    void on_maximize(wxMaximizeEvent& event);
    void on_close(wxCloseEvent& event);
    void on_show(wxShowEvent& event);
    void on_settings_quiet(wxTimerEvent& event);
    void on_placement_check(wxTimerEvent& event);
    // Notes the layout in the settings document without writing it.
    void record_window_layout();
    void show_board();
    void make_status_bar();
    // The save routine from a starting path; project_path changes only when the file was written.
    save_result save_project_to(std::wstring path);
    // The element of settings.xml holding the recent projects and dialog memory.
    config_element& file_settings();
    // Writes settings.xml now, when it is usable; the next layout save reports failures.
    void save_settings_now();
    // The pane a View command stands for.
    wxAuiPaneInfo& view_pane(int id);

    void on_exit(wxCommandEvent& event);
    void on_new_project(wxCommandEvent& event);
    void on_open_project(wxCommandEvent& event);
    void on_open_recent(wxCommandEvent& event);
    void on_save_project(wxCommandEvent& event);
    void on_save_project_as(wxCommandEvent& event);
    void on_export_image(wxCommandEvent& event);
    void on_view_pane(wxCommandEvent& event);
    void on_update_view(wxUpdateUIEvent& event);
    void on_about(wxCommandEvent& event);
    void on_project_settings(wxCommandEvent& event);
    void on_select_all(wxCommandEvent& event);
    void on_deselect_all(wxCommandEvent& event);
    void on_delete_selected(wxCommandEvent& event);
    void on_insert_image(wxCommandEvent& event);
    void on_insert_image_here(wxCommandEvent& event);
    void on_insert_text(wxCommandEvent& event);
    void on_undo(wxCommandEvent& event);
    void on_redo(wxCommandEvent& event);
    // Menu shortcuts before the window with the focus sees the key, whichever pane that is.
    void on_char_hook(wxKeyEvent& event);
    void on_zoom(wxCommandEvent& event);

    bool report_handler_set = false;
    // The frame's first show event has come: before it, its geometry is not yet what it will show.
    bool frame_mapped = false;
    // Waits for the manager to focus the frame it has just mapped; without a manager, the
    // timer ends the wait.
    std::function<void()> after_mapped;
    wxTimer taken_in_timer;
    void run_after_mapped();

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

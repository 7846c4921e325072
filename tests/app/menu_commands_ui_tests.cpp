/*
 * Checks a main frame's menu bar, commands and shortcuts, with Google Test on the menu_commands
 * fixture. One test compares the menus with tables of expected items; the others act on the frame,
 * by passing a command id to run(), by sending key events through press_shortcut(), or by posting
 * a pane-button event. Results are then read back from the board, the edit history, the dock
 * panes, the zoom, the menu marks or the title. Modal dialogs are answered by expectations given
 * to wxTEST_DIALOG, in the order they open. Steps within a test build on each other, so moving one
 * changes the counts and names expected later.
 */
#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <wx/accel.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "app/about_box.h"
#include "canvas/mw_canvas.h"
#include "panels/drive_selection.h"
#include "panels/file_list_ctrl.h"
#include "panels/mw_element_panel.h"
#include "panels/element_list_ctrl.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "panels/mw_properties_panel.h"
#include "view/zoom_ratio.h"
#include "menu_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::testing;

// Collects the About box's texts.
class read_about_box : public wxExpectModalBase<mw_about_box, read_about_box> {
public:
    // The vector stays the caller's and must outlive the dialog run, since OnInvoked() writes
    // through this pointer.
    explicit read_about_box(std::vector<wxString>* texts) : texts_(texts) {}

protected:
    // Called in place of showing the dialog; the returned id becomes the result of ShowModal().
    // The method is const, so the texts go out through the pointer. Only direct children are
    // visited: a text placed inside a nested panel would not be collected.
    int OnInvoked(mw_about_box* box) const override
    {
        for (wxWindow* child : box->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts_->push_back(text->GetLabel());
        return wxID_OK;
    }

private:
    std::vector<wxString>* texts_;
};

// One expected menu item, compared field by field with the real one. For a separator only the kind
// is compared, so its other fields are just fillers.
struct item_case {
    int id;  // wxID_SEPARATOR for a separator
    // Includes the & that marks the mnemonic, but not the tab and shortcut text that may follow it
    // in the real label.
    const char* label;
    int accel_flags;  // 0 with key 0: no shortcut
    int accel_key;
    const char* help;
    wxItemKind kind;
};

// Compares the whole bar with literal tables, so adding, moving or rewording an item means
// changing the matching row here too.
TEST_F(menu_commands, bar_has_the_five_menus_with_every_item_in_order)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    // The bar's five menus, then View's Zoom submenu.
    const char* titles[] = {"&File", "&Edit", "&Insert", "&View", "&Help", "&Zoom"};
    // Stops the test on a wrong count, because the loop and the GetMenu() calls below index the
    // menus by position.
    ASSERT_EQ(5u, bar->GetMenuCount());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(titles[i], bar->GetMenuLabel(i));
    // The other tests reach the View menu through this member, so it has to be the very menu that
    // hangs in the bar.
    EXPECT_EQ(bar->GetMenu(3), frame->view_menu);

    const int ctrl = wxACCEL_CTRL, ctrl_shift = wxACCEL_CTRL | wxACCEL_SHIFT;
    // The outer order is the bar's order, as the two are paired by index below. The panel items
    // and About are written as plain numbers, so changing the value of their ids fails here even
    // where the named constants still agree.
    const std::vector<std::vector<item_case>> menus = {
        {{id_new_project, "&New Project", ctrl, 'N', "Create a new moodwall.", wxITEM_NORMAL},
         {id_open_project, "&Open Project", ctrl, 'O', "Open an existing moodwall project.", wxITEM_NORMAL},
         {id_open_recent, "Open &Recent", 0, 0, "Open one of the projects used last.", wxITEM_NORMAL},
         {id_save_project, "&Save Project", ctrl, 'S', "Save your moodwall project.", wxITEM_NORMAL},
         {id_save_project_as, "S&ave Project As...", ctrl_shift, 'S', "Save your moodwall project to a new file.",
          wxITEM_NORMAL},
         {wxID_SEPARATOR, "", 0, 0, "", wxITEM_SEPARATOR},
         {id_export_image, "&Export Final Image...", ctrl, 'E', "Save a compiled image of the scene.", wxITEM_NORMAL},
         {wxID_SEPARATOR, "", 0, 0, "", wxITEM_SEPARATOR},
         {id_exit, "E&xit", ctrl, 'Q', "Quit application.", wxITEM_NORMAL}},
        {{id_undo, "&Undo", ctrl, 'Z', "Undo the last change.", wxITEM_NORMAL},
         {id_redo, "&Redo", ctrl_shift, 'Z', "Redo the last change undone.", wxITEM_NORMAL},
         {wxID_SEPARATOR, "", 0, 0, "", wxITEM_SEPARATOR},
         {id_project_settings, "&Project Settings", 0, 0, "Edit the current project's settings.", wxITEM_NORMAL},
         {wxID_SEPARATOR, "", 0, 0, "", wxITEM_SEPARATOR},
         {id_delete_selected, "D&elete Selected", 0, 0, "Deletes the current selection.", wxITEM_NORMAL},
         {id_select_all, "Select &All", ctrl, 'A', "Select every item of the board.", wxITEM_NORMAL},
         {id_deselect_all, "&Deselect All", ctrl_shift, 'A', "Clear the current selection.", wxITEM_NORMAL}},
        {{id_insert_image, "Insert &Image", ctrl, 'I', "Insert a new image.", wxITEM_NORMAL},
         {id_insert_text, "Insert &Text", ctrl, 'T', "Insert a new text item.", wxITEM_NORMAL}},
        {{1000, "View &File Browser Panel", 0, 0, "View the file browser panel.", wxITEM_CHECK},
         {1001, "View I&mage Preview Panel", 0, 0, "View the image preview panel.", wxITEM_CHECK},
         {1002, "View &Elements Panel", 0, 0, "View the elements panel.", wxITEM_CHECK},
         {1003, "View &Properties Panel", 0, 0, "View the propreties panel.", wxITEM_CHECK},
         {wxID_SEPARATOR, "", 0, 0, "", wxITEM_SEPARATOR},
         {id_zoom_menu, "&Zoom", 0, 0, "Zoom the view of the board.", wxITEM_NORMAL}},
        {{2000, "&About", 0, 0, "Read information about this program.", wxITEM_NORMAL}},
    };
    // Kept apart from the View rows because these items live in the submenu of the id_zoom_menu
    // item, not in the View menu itself.
    const std::vector<item_case> zoom = {
        {id_zoom_in, "Zoom &In", ctrl, '+', "Show the board larger, about the middle of the view.", wxITEM_NORMAL},
        {id_zoom_out, "Zoom &Out", ctrl, '-', "Show the board smaller, about the middle of the view.", wxITEM_NORMAL},
        {id_zoom_to_fit, "Zoom to &Fit", ctrl, '0', "Show the whole board.", wxITEM_NORMAL},
        {id_zoom_actual_size, "&Actual Size", ctrl, '1', "Show the board at 100 %.", wxITEM_NORMAL},
    };
    wxMenuItem* zoom_item = frame->view_menu->FindItem(id_zoom_menu);
    ASSERT_NE(nullptr, zoom_item);
    ASSERT_TRUE(zoom_item->IsSubMenu());
    // Pairs each real menu with its rows, in the same order as titles, so that index m picks the
    // right name for messages. The sixth pair is the Zoom submenu.
    const std::pair<wxMenu*, const std::vector<item_case>*> lists[] = {
        {bar->GetMenu(0), &menus[0]}, {bar->GetMenu(1), &menus[1]}, {bar->GetMenu(2), &menus[2]},
        {bar->GetMenu(3), &menus[3]}, {bar->GetMenu(4), &menus[4]}, {zoom_item->GetSubMenu(), &zoom}};
    ASSERT_EQ(5u, menus.size());
    for (size_t m = 0; m < std::size(lists); ++m) {
        const wxMenuItemList& items = lists[m].first->GetMenuItems();
        const std::vector<item_case>& expected = *lists[m].second;
        // Must hold before the loop, which steps through expected once for each real item and
        // would run past its end if the menu had more.
        ASSERT_EQ(expected.size(), items.size()) << titles[m];
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const item_case& c = expected[i++];
            // The index was already advanced above, so traces count from 1: "&File 1" is New
            // Project.
            SCOPED_TRACE(std::string(titles[m]) + " " + std::to_string(i));
            EXPECT_EQ(c.kind, item->GetKind());
            // Leaves before the id, label and shortcut checks, which mean nothing for a separator.
            if (c.kind == wxITEM_SEPARATOR)
                continue;
            EXPECT_EQ(c.id, item->GetId());
            // wx keeps the shortcut in the label after a tab, so that part is cut off here and the
            // shortcut is checked on its own below.
            EXPECT_EQ(c.label, item->GetItemLabel().BeforeFirst('\t'));
            EXPECT_EQ(c.help, item->GetHelp());
            // GetAccel() returns a new entry that the caller must delete, or null when the item
            // has no shortcut.
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (c.accel_key == 0) {
                EXPECT_EQ(nullptr, accel.get());
            } else {
                ASSERT_NE(nullptr, accel.get());
                EXPECT_EQ(c.accel_flags, accel->GetFlags());
                EXPECT_EQ(c.accel_key, accel->GetKeyCode());
            }
        }
    }
    // The Delete key belongs to the canvas, not to a menu item.
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (accel) {
                EXPECT_NE(WXK_DELETE, accel->GetKeyCode()) << item->GetItemLabel();
            }
        }
}

// Hides the four panes one after another, then brings them back, checking after each command that
// the pane and its menu mark agree.
TEST_F(menu_commands, view_toggles_hide_and_show_their_panes)
{
    struct view_case {
        int id;
        const char* pane;
    };
    const view_case cases[] = {{id_view_file_browser, "File Browser"},
                               {id_view_image_preview, "Image Preview"},
                               {id_view_elements, "Elements"},
                               {id_view_properties, "Properties"}};
    // The toggles below rely on this start: were a pane hidden already, its first command would
    // show it.
    for (const view_case& c : cases)
        EXPECT_TRUE(frame->view_menu->IsChecked(c.id)) << c.pane;
    for (const view_case& c : cases) {
        SCOPED_TRACE(c.pane);
        ASSERT_TRUE(run(c.id));
        EXPECT_FALSE(frame->dock_manager.GetPane(c.pane).IsShown());
        EXPECT_FALSE(frame->view_menu->IsChecked(c.id));
        // Looks only at panes later in the array, as the earlier ones are hidden by now. After
        // Image Preview is hidden, Elements and Properties must still be shown, while File Browser
        // is skipped.
        for (const view_case& other : cases)
            if (&other > &c) {
                EXPECT_TRUE(frame->dock_manager.GetPane(other.pane).IsShown()) << other.pane;
            }
    }
    for (const view_case& c : cases) {
        ASSERT_TRUE(run(c.id));
        EXPECT_TRUE(frame->dock_manager.GetPane(c.pane).IsShown()) << c.pane;
        EXPECT_TRUE(frame->view_menu->IsChecked(c.id)) << c.pane;
    }
}

TEST_F(menu_commands, view_marks_follow_a_pane_closed_by_its_own_button)
{
    wxAuiPaneInfo& pane = frame->dock_manager.GetPane("Properties");
    // Built by hand to stand for a click on the pane's close button. It bypasses the View command,
    // so the menu mark has to learn of the change another way.
    wxAuiManagerEvent click(wxEVT_AUI_PANE_BUTTON);
    click.SetManager(&frame->dock_manager);
    click.SetPane(&pane);
    click.SetButton(wxAUI_BUTTON_CLOSE);
    frame->dock_manager.ProcessEvent(click);
    // If the pane had not closed, the checks of the marks below would prove nothing.
    ASSERT_FALSE(frame->dock_manager.GetPane("Properties").IsShown());

    frame->DoMenuUpdates(frame->view_menu);  // what opening the menu does
    EXPECT_FALSE(frame->view_menu->IsChecked(id_view_properties));
    EXPECT_TRUE(frame->view_menu->IsChecked(id_view_elements));

    // Its View item brings it back.
    ASSERT_TRUE(run(id_view_properties));
    EXPECT_TRUE(frame->dock_manager.GetPane("Properties").IsShown());
    EXPECT_TRUE(frame->view_menu->IsChecked(id_view_properties));
}

TEST_F(menu_commands, board_commands_reach_the_canvas)
{
    ASSERT_TRUE(run(id_insert_text));
    ASSERT_EQ(1u, frame->board.text_blocks->blocks().size());
    // The new caption must be the whole selection, which is what lets Delete Selected act on it
    // right after an insert.
    EXPECT_EQ(item_selection{frame->board.text_blocks->id_at(0)}, frame->edits.selection());
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(expected_title(L"Untitled*"), title());

    // Deselecting must clear the selection without touching the board, so the caption count stays
    // at 1.
    ASSERT_TRUE(run(id_deselect_all));
    EXPECT_TRUE(frame->edits.selection().empty());
    EXPECT_EQ(1u, frame->board.text_blocks->blocks().size());

    // Nothing selected: nothing deleted.
    ASSERT_TRUE(run(id_delete_selected));
    EXPECT_EQ(1u, frame->board.text_blocks->blocks().size());
    // A second caption is inserted, selected by that, and deleted: 1 + 1 - 1 leaves one block
    // again.
    ASSERT_TRUE(run(id_insert_text));
    ASSERT_TRUE(run(id_delete_selected));
    EXPECT_EQ(1u, frame->board.text_blocks->blocks().size());
    EXPECT_TRUE(frame->edits.selection().empty());

    // Insert Image asks for a picture; cancelled, it adds nothing.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_insert_image)),
                  expect_file_dialog("Open Image...", "", wxString(folder()), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                                     wxString(), wxID_CANCEL));
    // The command still counts as handled when its dialog is cancelled, so run() gives true
    // although no image was added.
    EXPECT_TRUE(frame->board.image_blocks->blocks().empty());
}

// A key pressed with Ctrl (and Shift) while `focus` has the focus, as GTK hands it to wx:
// first as a hook event that goes from the focused window up to its frame.
void press_shortcut(wxWindow* focus, int code, bool shift = false)
{
    // The event type matters: wx passes wxEVT_CHAR_HOOK up through the parent windows, while
    // ordinary key events stay with the window they are sent to.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_controlDown = true;
    key.m_shiftDown = shift;
    key.SetEventObject(focus);
    // ProcessEvent() runs the handlers before it returns, so callers can check the outcome on the
    // next line.
    focus->GetEventHandler()->ProcessEvent(key);
}

// The menu shortcuts act whichever pane has the focus, a floating one too: a list with the
// focus took Ctrl+I for Tab and the frame never saw it.
TEST_F(menu_commands, shortcuts_work_from_every_pane)
{
    frame->Show();
    // Has the property sheet tested with a row selected rather than idle.
    ASSERT_TRUE(frame->properties_panel->image_sheet->SelectProperty("Width"));
    // Events are sent straight to these windows; the real keyboard focus is never moved.
    const struct {
        const char* name;
        wxWindow* focus;
    } panes[] = {
        {"file list", frame->file_panel->list_ctrl},
        {"drive box", frame->file_panel->drive_box},
        {"preview", frame->preview_panel},
        {"property sheet", frame->properties_panel->image_sheet},
        {"board items list", frame->element_panel->list_ctrl},
        {"canvas", frame->canvas},
    };
    // Counts anew at each call, so it can be compared before and after a key.
    const auto captions = [this] { return frame->board.text_blocks->size(); };
    // Each pass adds a caption, undoes it and redoes it, so it ends one caption higher. Starting
    // from 0, the first pass sees 1, 0, 1 and the second starts from 1, which is why before is
    // read inside the loop.
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.name);
        const std::size_t before = captions();
        press_shortcut(pane.focus, 'T');
        EXPECT_EQ(before + 1, captions());
        press_shortcut(pane.focus, 'Z');
        EXPECT_EQ(before, captions());
        press_shortcut(pane.focus, 'Z', true);
        EXPECT_EQ(before + 1, captions());
        wxTEST_DIALOG(press_shortcut(pane.focus, 'I'),
                      expect_file_dialog("Open Image...", "", wxString(folder()), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                                         wxString(), wxID_CANCEL));
    }

    // Floating, the pane sits in a window of its own.
    wxAuiPaneInfo& elements = frame->dock_manager.GetPane(frame->element_panel);
    // Float() only changes the pane's description; the window is moved into its own floating frame
    // by Update().
    elements.Float();
    frame->dock_manager.Update();
    // Without this check the steps below could pass while merely repeating the docked case.
    ASSERT_NE(frame, wxGetTopLevelParent(frame->element_panel));
    const std::size_t before = captions();
    press_shortcut(frame->element_panel->list_ctrl, 'T');
    EXPECT_EQ(before + 1, captions());
    press_shortcut(frame->element_panel->list_ctrl, 'Y');
    EXPECT_EQ(before + 1, captions());  // nothing to redo
    // Undo followed by Ctrl+Y returns to the same count, and the name checked below shows that the
    // caption step is back on the undo side.
    press_shortcut(frame->element_panel->list_ctrl, 'Z');
    press_shortcut(frame->element_panel->list_ctrl, 'Y');
    EXPECT_EQ(before + 1, captions());
    EXPECT_EQ(L"Insert Caption", frame->edits.undo_name());

    // Keys without Ctrl stay with the window that has the focus.
    wxKeyEvent plain(wxEVT_CHAR_HOOK);
    plain.m_keyCode = 'T';
    plain.SetEventObject(frame->canvas);
    frame->canvas->GetEventHandler()->ProcessEvent(plain);
    EXPECT_EQ(before + 1, captions());
}

// The zoom shortcuts through the frame's handler, as GTK reports each keyboard's keys:
// Plus needing Shift arrives as '=' (or '+') with Shift held, and must still zoom in.
TEST_F(menu_commands, zoom_shortcuts_reach_the_view_whichever_way_plus_is_typed)
{
    frame->Show();
    // The rows must stay in this order, since each zoom step starts from the ratio the row before
    // it left: 1/1, 3/2, 2/1, 3/1, 4/1, then down to 3/1, up to 4/1 and down to 3/1.
    const struct {
        const char* name;
        int code;
        bool shift;
        // Screen units over board units, so {3, 2} is 150 %. {0, 0} is no real ratio: it marks the
        // row whose result must be computed from the view.
        zoom_ratio expected;
    } keys[] = {
        {"Ctrl+0", '0', false, {0, 0}},
        {"Ctrl+1", '1', false, {1, 1}},
        {"Ctrl++ (Plus without Shift)", '+', false, {3, 2}},
        {"Ctrl+Shift+= (Plus over =)", '=', true, {2, 1}},
        {"Ctrl+Shift++", '+', true, {3, 1}},
        {"Ctrl+=", '=', false, {4, 1}},
        {"Ctrl+-", '-', false, {3, 1}},
        {"Ctrl+number pad +", WXK_NUMPAD_ADD, false, {4, 1}},
        {"Ctrl+number pad -", WXK_NUMPAD_SUBTRACT, false, {3, 1}},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        press_shortcut(frame->canvas, key.code, key.shift);
        // Read after the key press, so the fit is worked out from the sizes the canvas has at that
        // moment.
        const view_geometry& g = frame->canvas->geometry();
        const zoom_ratio expected =
            key.expected.screen ? key.expected : fitting_zoom(g.board_width(), g.board_height(), g.view_width(), g.view_height());
        EXPECT_EQ(expected, g.zoom()) << g.zoom().screen << "/" << g.zoom().board;
    }
    // Shift with a letter or a digit is a shortcut of its own, never the one without Shift.
    const zoom_ratio before = frame->canvas->geometry().zoom();
    // The last row left the zoom at 3/1 and plain Ctrl+1 would set 1/1, so ignoring Shift would
    // show up as a change.
    press_shortcut(frame->canvas, '1', true);
    EXPECT_EQ(before, frame->canvas->geometry().zoom());
}

// Undo and Redo name the step they take, are greyed when there is none, and take the
// board back to its saved state, title included.
TEST_F(menu_commands, undo_and_redo_name_their_step_and_follow_the_history)
{
    wxMenu* edit = frame->GetMenuBar()->GetMenu(1);
    // Drops the shortcut after the tab but keeps the &, so expected strings need the mnemonic.
    const auto label = [edit](int id) { return edit->GetLabel(id).BeforeFirst('\t').ToStdWstring(); };
    EXPECT_EQ(L"&Undo", label(id_undo));
    EXPECT_FALSE(edit->IsEnabled(id_undo));
    EXPECT_FALSE(edit->IsEnabled(id_redo));

    // Makes two steps of different kinds, a caption and then new board settings, so the labels
    // below show which one is next.
    ASSERT_TRUE(run(id_insert_text));
    wxTEST_DIALOG(EXPECT_TRUE(run(id_project_settings)),
                  answer_board_dialog<mw_project_settings>(256, 128, 0xFF000000));
    EXPECT_EQ(L"&Undo Project Settings", label(id_undo));
    EXPECT_TRUE(edit->IsEnabled(id_undo));
    EXPECT_EQ(L"&Redo", label(id_redo));

    ASSERT_TRUE(run(id_undo));
    EXPECT_EQ(expected_title(L"Untitled*"), title());  // the board's size again, still modified
    EXPECT_EQ(L"&Undo Insert Caption", label(id_undo));
    EXPECT_EQ(L"&Redo Project Settings", label(id_redo));
    EXPECT_TRUE(edit->IsEnabled(id_redo));
    // The second undo takes back the oldest step. That returns the board to its saved state, so
    // the modified flag and the star in the title must both go.
    ASSERT_TRUE(run(id_undo));
    EXPECT_TRUE(frame->board.text_blocks->empty());
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(expected_title(L"Untitled"), title());
    EXPECT_FALSE(edit->IsEnabled(id_undo));

    // Redo replays the steps in their first order, caption and then settings, so the 256 by 128
    // size is back only after the second call.
    ASSERT_TRUE(run(id_redo));
    ASSERT_TRUE(run(id_redo));
    EXPECT_EQ(256, frame->board.board_width);
    EXPECT_EQ(expected_title(256, 128, L"Untitled*"), title());
    EXPECT_FALSE(edit->IsEnabled(id_redo));

    // Ctrl+Y is Redo as well, through the frame's own shortcuts.
    wxKeyEvent ctrl_y(wxEVT_KEY_DOWN);
    ctrl_y.m_keyCode = 'Y';
    ctrl_y.m_controlDown = true;
    // Only the table lookup is tested here: GetCommand() returns the id bound to the key and runs
    // nothing.
    ASSERT_NE(nullptr, frame->GetAcceleratorTable());
    EXPECT_EQ(id_redo, frame->GetAcceleratorTable()->GetCommand(ctrl_y));

    // New Project starts the history again.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_new_project)), answer_dialog<mw_save_changes_prompt>(wxID_NO),
                  answer_board_dialog<mw_new_project>(300, 200, 0xFF00FF00));
    // The redone steps left the board modified, so the save prompt came first and was answered No.
    // After that neither an undo step nor its name may remain.
    EXPECT_FALSE(edit->IsEnabled(id_undo));
    EXPECT_EQ(L"&Undo", label(id_undo));
}

TEST_F(menu_commands, project_settings_runs_its_dialog)
{
    // Set directly on the board, not through a command, so the size differs from the dialog's
    // later answer while the frame still counts as unmodified.
    frame->board.board_width = 500;
    frame->board.board_height = 400;
    wxTEST_DIALOG(EXPECT_TRUE(run(id_project_settings)), answer_dialog<mw_project_settings>(0));
    // The first dialog run was answered with 0 instead of an accepted result, so the size must be
    // kept and no change recorded.
    EXPECT_EQ(500, frame->board.board_width);
    EXPECT_FALSE(frame->modified());

    wxTEST_DIALOG(EXPECT_TRUE(run(id_project_settings)),
                  answer_board_dialog<mw_project_settings>(256, 128, 0xFF000000));
    EXPECT_EQ(256, frame->board.board_width);
    EXPECT_EQ(128, frame->board.board_height);
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(expected_title(256, 128, L"Untitled*"), title());
}

TEST_F(menu_commands, about_box_names_version_licence_and_fonts)
{
    std::vector<wxString> texts;
    wxTEST_DIALOG(EXPECT_TRUE(run(id_about)), read_about_box(&texts));
    // The labels are joined so that a phrase may stand in any of them. The newline between them
    // keeps a phrase from matching across two labels.
    wxString all;
    for (const wxString& text : texts)
        all << text << "\n";
    for (const char* expected : {"Moodwall 1.0.0", "free software", "SIL Open Font License 1.1", "Angostura",
                                 "Lobster", "Soul", "Dancing Script", "Steel", "Yanone Kaffeesatz", "Venus",
                                 "League Spartan", "VSerif", "Vollkorn"})
        EXPECT_NE(wxNOT_FOUND, all.Find(expected)) << expected;
}

TEST_F(menu_commands, exit_closes_unless_the_save_is_cancelled)
{
    frame->Show();
    // Exit asks about saving here because the board has changes; both runs below depend on that
    // prompt.
    change_board();
    // Save is chosen, but the file dialog that follows is cancelled. Nothing was saved, so the
    // frame must stay open and still count as modified.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_exit)), answer_dialog<mw_save_changes_prompt>(wxID_SAVE),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(frame_closed());
    EXPECT_TRUE(frame->modified());

    // The frame survived the first attempt, so the same changes bring up the prompt again.
    // Answering No gives them up, and no file dialog is expected before the frame closes.
    wxTEST_DIALOG(EXPECT_TRUE(run(id_exit)), answer_dialog<mw_save_changes_prompt>(wxID_NO));
    EXPECT_TRUE(frame_closed());
}

} // namespace
} // namespace quorvel

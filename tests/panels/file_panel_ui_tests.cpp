/*
 * Drives the file browser panel over real files in a temporary folder and checks its rows, the
 * folder it stands in and the picture it hands to the preview. A folder is shown in three steps
 * that build on each other: set the path, read the entries, fill the list. Clicks, keys and drive
 * choices are sent as hand-made events that are handled before the call returns, so results can be
 * checked at once. Entering a folder adds its name to a history, and going up takes it off to find
 * the row to select. The last two tests check the sort order and the picture extensions without
 * any window.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/imaglist.h>
#include <wx/weakref.h>

#include "app/mw_application.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "panels/drive_selection.h"
#include "panels/file_list_ctrl.h"
#include "panels/mw_file_panel.h"
#include "panels/mw_preview_panel.h"
#include "platform/file_queries.h"
#include "support/frame_fixture.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;
using testing::write_bytes;

// Each test gets a folder of its own and a bare frame holding the two panels
// the browser talks to; the frame is never initialised.
class file_panel_test : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        // Ends in a slash just as the panel's folder does, so tests can compare the two directly
        // and append a name to get a full path.
        root = from_utf8(work.path()) + L"/";
        start_bare_frame();
        // Both panels are children of the frame, which deletes them, so the raw pointers here own
        // nothing.
        frame->preview_panel = new mw_preview_panel(frame);
        panel = new mw_file_panel(frame);
        frame->file_panel = panel;
        mw_preview_panel* preview = frame->preview_panel;
        // This callback is the panel's way to the preview. It is set after construction, so the
        // listing done by the constructor runs without it.
        panel->show_picture = [preview](const std::wstring& path) { preview->show_picture(path); };
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void make_folder(const std::string& name) { ASSERT_TRUE(platform::make_directory(work.file(name))); }

    void make_picture(const std::string& name)
    {
        // A real 4 by 3 picture that can be loaded again; a later test recognises it in the
        // preview by its width of 4.
        image picture;
        ASSERT_TRUE(picture.create(4, 3));
        picture.mutable_words()[0] = 0x00FF8040;
        // The name is handed on as bytes, so this also works for names that are not valid UTF-8.
        ASSERT_TRUE(picture.save(path_from_bytes(work.file(name))));
    }

    void open(const std::wstring& path)
    {
        // The order matters: the entries are read from the folder set first, and the rows are made
        // from those entries. Filling the list earlier would show the entries read before.
        panel->set_folder(path);
        panel->list_folder();
        panel->fill_list();
    }

    std::vector<std::wstring> rows() const
    {
        std::vector<std::wstring> texts;
        for (long row = 0; row < panel->list_ctrl->GetItemCount(); ++row)
            texts.push_back(panel->list_ctrl->GetItemText(row).ToStdWstring());
        return texts;
    }

    // Matches the whole text, not a part of it, and gives -1 when no row has it. The search
    // ignores letter case, so names that differ in case only need their row numbers instead.
    long row_of(const std::wstring& text) const { return panel->list_ctrl->FindItem(-1, wxString(text), false); }

    long selected_row() const
    {
        // Gives -1 when no row is selected.
        return panel->list_ctrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }

    // Sends the list's own event through its event table, as a click or key would.
    void send_list_event(wxEventType type, long row)
    {
        // Only reports the row to the handlers; the list's own selection is not changed by sending
        // this.
        wxListEvent event(type, mw_file_panel::file_list_ctrl::window_id);
        event.SetEventObject(panel->list_ctrl);
        event.m_itemIndex = row;
        panel->list_ctrl->GetEventHandler()->ProcessEvent(event);
    }

    void choose_drive(int index)
    {
        // Setting the selection from code sends no event, so the event that a user's choice would
        // cause is built by hand below.
        panel->drive_box->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, mw_file_panel::drive_selection::window_id);
        event.SetEventObject(panel->drive_box);
        event.SetInt(index);
        panel->drive_box->GetEventHandler()->ProcessEvent(event);
    }

    std::wstring root;
    mw_file_panel* panel = nullptr;
};

TEST_F(file_panel_test, builds_its_windows_as_described)
{
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetParent(), frame);
    EXPECT_EQ(panel->list_ctrl->GetId(), 500);
    EXPECT_EQ(panel->list_ctrl->GetName(), "listCtrl");
    EXPECT_TRUE(panel->list_ctrl->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(panel->list_ctrl->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_EQ(panel->list_ctrl->GetColumnCount(), 1);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(panel->list_ctrl->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Files");
    EXPECT_EQ(panel->drive_box->GetId(), 600);
    EXPECT_EQ(panel->drive_box->GetName(), "comboBox");
    EXPECT_EQ(panel->drive_box->panel, panel);
    EXPECT_EQ(panel->list_ctrl->panel, panel);
    // The cast brings both sides to the same pointer type for the comparison.
    EXPECT_EQ(panel->GetSizer(), static_cast<wxSizer*>(panel->layout));
    ASSERT_NE(panel->icons, nullptr);
    EXPECT_EQ(panel->icons->GetImageCount(), 2);
    EXPECT_EQ(panel->list_ctrl->GetImageList(wxIMAGE_LIST_SMALL), panel->icons);
    int w = 0, h = 0;
    ASSERT_TRUE(panel->icons->GetSize(0, w, h));
    EXPECT_EQ(wxSize(w, h), wxSize(16, 16));
}

TEST_F(file_panel_test, construction_lists_the_pictures_folder_else_home_and_offers_both)
{
    // work is the home folder, at first without a Pictures folder.
    struct home_guard {
        // Saved before HOME is changed and put back by the destructor, so a failed ASSERT that
        // ends the test early does not leave the changed value to later tests.
        std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
        ~home_guard() { ::setenv("HOME", saved.c_str(), 1); }
    } guard;
    ::setenv("HOME", work.path().c_str(), 1);
    make_folder("inside");
    make_picture("shot.png");
    auto rows_of = [](const mw_file_panel* p) {
        std::vector<std::wstring> texts;
        for (long row = 0; row < p->list_ctrl->GetItemCount(); ++row)
            texts.push_back(p->list_ctrl->GetItemText(row).ToStdWstring());
        return texts;
    };
    // The constructor picks the starting folder, so a new panel is needed after each change; the
    // fixture's own panel was built before HOME was set.
    auto* at_home = new mw_file_panel(frame);
    EXPECT_EQ(at_home->folder, root);
    EXPECT_EQ(rows_of(at_home), (std::vector<std::wstring>{L"..", L"inside", L"shot.png"}));
    EXPECT_EQ(at_home->drive_box->GetStringSelection(), wxString(L"Home (" + from_utf8(work.path()) + L")"));
    EXPECT_EQ(at_home->drive_roots.back(), from_utf8(work.path()));
    at_home->Destroy();

    make_folder("Pictures");
    make_folder("Pictures/summer");
    auto* in_pictures = new mw_file_panel(frame);
    EXPECT_EQ(in_pictures->folder, root + L"Pictures/");
    EXPECT_EQ(rows_of(in_pictures), (std::vector<std::wstring>{L"..", L"summer"}));
    // The machine's other drives may be listed between "/" and the personal folders, so Home and
    // Pictures are counted from the end. "/", Home and Pictures make the least count of 3.
    const std::size_t count = in_pictures->drive_roots.size();
    ASSERT_GE(count, 3u);
    EXPECT_EQ(in_pictures->drive_roots[0], L"/");
    EXPECT_EQ(in_pictures->drive_box->GetString(count - 2), wxString(L"Home (" + from_utf8(work.path()) + L")"));
    EXPECT_EQ(in_pictures->drive_box->GetString(count - 1),
              wxString(L"Pictures (" + from_utf8(work.path()) + L"/Pictures)"));
    // The pictures folder also lies inside the home folder and below "/", yet the box has to
    // select the entry for the folder itself.
    EXPECT_EQ(in_pictures->drive_box->GetSelection(), int(count - 1));
    // Choosing Home lists it and selects it.
    panel->Destroy();
    // The fixture's first panel is gone, so both pointers to it are moved to the new one;
    // choose_drive() works through panel.
    panel = in_pictures;
    frame->file_panel = panel;
    choose_drive(int(count - 2));
    EXPECT_EQ(panel->folder, root);
    EXPECT_EQ(panel->drive_box->GetSelection(), int(count - 2));
}

// Only the stored path is checked, so the folders need not exist. Doubled slashes become one, the
// backslash after a drive letter becomes a slash, and a slash is added at the end unless there is
// one, so "/" stays as it is.
TEST_F(file_panel_test, set_folder_ends_with_one_slash)
{
    const struct {
        std::wstring given, folder;
    } cases[] = {
        {L"/home/anna", L"/home/anna/"},
        {L"/home//anna/", L"/home/anna/"},
        {L"C:\\Users", L"C:/Users/"},
        {L"/", L"/"},
        {L"/media/usb", L"/media/usb/"},
    };
    for (const auto& c : cases) {
        panel->set_folder(c.given);
        EXPECT_EQ(panel->folder, c.folder) << to_utf8(c.given);
    }
}

TEST_F(file_panel_test, lists_folders_then_pictures_in_order)
{
    // The folder named "d.png" shows that a folder is never taken for a picture because of its
    // name.
    for (const char* name : {"b", "A", "c", "d.png"})
        make_folder(name);
    // The files are empty, so the listing can only go by extension. Of these nine, "y.gif" and
    // "photo" are left out, which gives the 7 files counted at the end.
    for (const char* name : {"x.PNG", "y.gif", "z.jpeg", "photo.JPEG", "photo", "w.Tga", "v.bmp", "u.jpg", "B.png"})
        write_bytes(work.file(name), "");
    open(root);

    const std::vector<std::wstring> expected = {L"..", L"A", L"b", L"c", L"d.png", L"B.png", L"photo.JPEG",
                                                L"u.jpg", L"v.bmp", L"w.Tga", L"x.PNG", L"z.jpeg"};
    EXPECT_EQ(rows(), expected);
    for (long row = 0; row < panel->list_ctrl->GetItemCount(); ++row) {
        wxListItem item;
        item.SetId(row);
        item.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_DATA);
        ASSERT_TRUE(panel->list_ctrl->GetItem(item));
        // Each row carries a pointer to its entry, so the entries have to stay in place as long as
        // the rows are shown.
        const auto* entry = reinterpret_cast<const file_entry*>(item.GetData());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, expected[std::size_t(row)]);
        // The first five rows are ".." and the four folders; the way up counts as a folder and is
        // part of panel->folders too.
        const bool is_folder = row < 5;
        EXPECT_EQ(entry->kind, is_folder ? listed_kind::folder : listed_kind::picture);
        EXPECT_EQ(item.GetImage(), is_folder ? 1 : 0) << to_utf8(entry->name);
    }
    EXPECT_EQ(panel->folders.size(), 5u);
    EXPECT_EQ(panel->files.size(), 7u);
}

TEST_F(file_panel_test, entering_and_leaving_a_folder_selects_where_the_user_came_from)
{
    for (const char* name : {"a", "b", "c"})
        make_folder(name);
    make_folder("b/inner");
    open(root);

    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, row_of(L"b"));
    EXPECT_EQ(panel->folder, root + L"b/");
    EXPECT_EQ(rows(), (std::vector<std::wstring>{L"..", L"inner"}));
    // The history holds bare folder names, not paths, because going up looks for a row of that
    // name.
    EXPECT_EQ(panel->history, (std::deque<std::wstring>{L"b"}));
    EXPECT_EQ(selected_row(), 0);
    EXPECT_EQ(panel->list_ctrl->GetItemState(0, wxLIST_STATE_FOCUSED), wxLIST_STATE_FOCUSED);

    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
    EXPECT_EQ(panel->folder, root);
    EXPECT_TRUE(panel->history.empty());
    // Going up takes "b" off the history and selects its row, so the user finds the place they
    // left.
    EXPECT_EQ(selected_row(), row_of(L"b"));
    EXPECT_EQ(panel->list_ctrl->GetItemState(row_of(L"b"), wxLIST_STATE_FOCUSED), wxLIST_STATE_FOCUSED);
}

// Names are file-system names: spaces at either end and backslashes belong to them,
// so a row never stands for another file or folder.
TEST_F(file_panel_test, names_are_taken_exactly_as_listed)
{
    // Each outer folder stands before the one inside it, so it exists by the time the inner one is
    // made.
    for (const char* name : {" gap", "tail ", "a\\b", " gap/in", "tail /x", "a\\b/deep"})
        make_folder(name);
    make_picture(" lead.png");
    make_picture("a\\b.png");
    open(root);

    const struct {
        std::wstring name, inner;
    } folders[] = {{L" gap", L"in"}, {L"tail ", L"x"}, {L"a\\b", L"deep"}};
    for (const auto& f : folders) {
        send_list_event(wxEVT_LIST_ITEM_ACTIVATED, row_of(f.name));
        EXPECT_EQ(panel->folder, root + f.name + L"/") << to_utf8(f.name);
        EXPECT_EQ(rows(), (std::vector<std::wstring>{L"..", f.inner})) << to_utf8(f.name);
        // Goes one level deeper and back, so the path is also cut at the right place when a name
        // in it has a space or a backslash. Row 1 is then the inner folder, the only one after
        // "..".
        send_list_event(wxEVT_LIST_ITEM_ACTIVATED, row_of(f.inner));
        send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
        EXPECT_EQ(panel->folder, root + f.name + L"/") << to_utf8(f.name);
        EXPECT_EQ(selected_row(), 1) << to_utf8(f.name);
        send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
        EXPECT_EQ(panel->folder, root) << to_utf8(f.name);
    }

    for (const std::wstring name : {L" lead.png", L"a\\b.png"}) {
        // Cleared first, so a path left from the picture before cannot pass for this one.
        frame->preview_panel->path.clear();
        send_list_event(wxEVT_LIST_ITEM_SELECTED, row_of(name));
        EXPECT_EQ(frame->preview_panel->path, root + name) << to_utf8(name);
        const auto data = panel->drag_data_for(row_of(name));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetFilenames()[0].ToStdWstring(), root + name);
    }
}

TEST_F(file_panel_test, a_name_that_is_not_utf8_is_shown_decoded_and_used_by_its_bytes)
{
    // The byte E9 alone is not valid UTF-8. The row shows it as U+00E9, while the path must still
    // lead to the file with the original byte.
    make_picture("caf\xE9.png");
    make_folder("d\xE9j\xE0");
    open(root);
    EXPECT_EQ(rows(), (std::vector<std::wstring>{L"..", L"d\u00E9j\u00E0", L"caf\u00E9.png"}));

    // Made from the bytes on disk rather than from the text in the row, since the two differ for
    // such a name.
    const std::wstring picture = path_from_bytes(work.file("caf\xE9.png"));
    send_list_event(wxEVT_LIST_ITEM_SELECTED, row_of(L"caf\u00E9.png"));
    EXPECT_EQ(frame->preview_panel->path, picture);
    const auto data = panel->drag_data_for(row_of(L"caf\u00E9.png"));
    ASSERT_NE(data, nullptr);
    // Drag data is read back by wx's own conversion of file names: the same bytes.
    EXPECT_EQ(std::string(data->GetFilenames()[0].mb_str(*wxConvFileName)), work.file("caf\xE9.png"));

    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, row_of(L"d\u00E9j\u00E0"));
    EXPECT_EQ(panel->folder, path_from_bytes(work.file("d\xE9j\xE0")) + L"/");
    EXPECT_EQ(rows(), (std::vector<std::wstring>{L".."}));
}

TEST_F(file_panel_test, going_up_selects_the_folder_of_exactly_that_name)
{
    // Folder names differ in letter case only; each must find its own row again.
    for (const char* name : {"B", "b", "B/in", "b/in"})
        make_folder(name);
    open(root);
    ASSERT_EQ(rows(), (std::vector<std::wstring>{L"..", L"B", L"b"}));
    // The rows are given by number, as a search by text would not tell "B" from "b". Coming back
    // must select the very row that was entered.
    for (long row : {1L, 2L}) {
        send_list_event(wxEVT_LIST_ITEM_ACTIVATED, row);
        send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
        EXPECT_EQ(panel->folder, root);
        EXPECT_EQ(selected_row(), row);
    }
}

TEST_F(file_panel_test, a_single_click_on_a_folder_only_selects_it)
{
    make_folder("sub");
    open(root);
    send_list_event(wxEVT_LIST_ITEM_SELECTED, row_of(L"sub"));
    EXPECT_EQ(panel->folder, root);
    EXPECT_TRUE(panel->history.empty());
    EXPECT_EQ(rows(), (std::vector<std::wstring>{L"..", L"sub"}));
}

TEST_F(file_panel_test, selecting_or_activating_a_picture_previews_it)
{
    make_picture("photo.JPEG");
    // Listed because of its extension, though its content cannot be loaded as a picture.
    write_bytes(work.file("broken.png"), "no picture");
    open(root);
    mw_preview_panel* preview = frame->preview_panel;

    for (wxEventType type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_ACTIVATED}) {
        preview->path.clear();
        send_list_event(type, row_of(L"photo.JPEG"));
        EXPECT_EQ(preview->path, root + L"photo.JPEG");
        EXPECT_EQ(preview->picture.width(), 4);
        EXPECT_EQ(panel->folder, root);
    }
    send_list_event(wxEVT_LIST_ITEM_SELECTED, row_of(L"broken.png"));
    // The loop left the path of the good picture here, so an empty path shows that the failed load
    // cleared it.
    EXPECT_TRUE(preview->path.empty());
}

TEST_F(file_panel_test, going_up_from_the_root_stays_there)
{
    open(L"/");
    EXPECT_EQ(rows().front(), L"..");
    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
    EXPECT_EQ(panel->folder, L"/");
    EXPECT_EQ(rows().front(), L"..");
    // With an empty history there is no folder to return to, and the way up is selected instead.
    EXPECT_EQ(selected_row(), 0);
}

TEST_F(file_panel_test, a_folder_that_cannot_be_read_shows_only_the_way_up)
{
    // This folder was never made. Going up works on the path alone, so the user can still leave
    // it.
    open(root + L"gone");
    EXPECT_EQ(rows(), (std::vector<std::wstring>{L".."}));
    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
    EXPECT_EQ(panel->folder, root);
}

TEST_F(file_panel_test, going_up_after_a_drive_change_selects_nothing_unknown)
{
    make_folder("deep");
    open(root);
    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, row_of(L"deep"));
    ASSERT_EQ(panel->history.size(), 1u);

    choose_drive(0);
    EXPECT_EQ(panel->folder, L"/");
    EXPECT_EQ(panel->history.size(), 1u);  // a drive change keeps the history

    send_list_event(wxEVT_LIST_ITEM_ACTIVATED, 0);
    // The parent of "/" is "/" itself, but the step still takes "deep" off the history. No row
    // there has that name, so nothing is selected, not even the first row.
    EXPECT_EQ(panel->folder, L"/");
    EXPECT_TRUE(panel->history.empty());
    EXPECT_EQ(selected_row(), -1);
}

TEST_F(file_panel_test, choosing_a_drive_lists_its_root_and_selects_it_again)
{
    open(root);
    panel->list_drives();
    ASSERT_FALSE(panel->drive_roots.empty());
    // Box entries and roots run in parallel: the index chosen in the box is the index of the root
    // to list.
    ASSERT_EQ(panel->drive_roots.size(), std::size_t(panel->drive_box->GetCount()));
    EXPECT_EQ(panel->drive_roots[0], L"/");
    EXPECT_EQ(panel->drive_box->GetString(0), "Local Drive (/)");

    choose_drive(0);
    EXPECT_EQ(panel->folder, L"/");
    EXPECT_EQ(panel->drive_box->GetSelection(), 0);
    EXPECT_EQ(rows().front(), L"..");
}

TEST_F(file_panel_test, a_drive_box_without_selection_changes_nothing)
{
    make_folder("kept");
    open(root);
    panel->drive_box->SetSelection(wxNOT_FOUND);
    // Called directly, with no entry chosen, so the handler has to check the index before it looks
    // up a root.
    panel->on_drive_selected();
    EXPECT_EQ(panel->folder, root);
    EXPECT_EQ(rows(), (std::vector<std::wstring>{L"..", L"kept"}));
}

TEST_F(file_panel_test, only_picture_rows_can_be_dragged)
{
    make_folder("album");
    make_picture("beach.png");
    open(root);

    // Folders, the way up and rows outside the list on either side all give no drag data.
    EXPECT_EQ(panel->drag_data_for(row_of(L"album")), nullptr);
    EXPECT_EQ(panel->drag_data_for(0), nullptr);
    EXPECT_EQ(panel->drag_data_for(-1), nullptr);
    EXPECT_EQ(panel->drag_data_for(99), nullptr);
    const auto data = panel->drag_data_for(row_of(L"beach.png"));
    ASSERT_NE(data, nullptr);
    // There must be exactly one file name before the first is read.
    ASSERT_EQ(data->GetFilenames().size(), 1u);
    EXPECT_EQ(data->GetFilenames()[0].ToStdWstring(), root + L"beach.png");

    // A folder row starts no drag (a picture row would wait for the pointer).
    send_list_event(wxEVT_LIST_BEGIN_DRAG, row_of(L"album"));
    EXPECT_EQ(panel->folder, root);
}

TEST_F(file_panel_test, resizing_keeps_the_column_inside_the_panel)
{
    const struct {
        int width, height, column;
    } cases[] = {{300, 200, 292}, {120, 400, 112}, {5, 50, 0}};
    for (const auto& c : cases) {
        // The new size is carried by the event; the panel itself is not resized. The column is 8
        // narrower, so 300 gives 292, and a width of 5 gives 0 rather than -3.
        wxSizeEvent event(wxSize(c.width, c.height), panel->GetId());
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(panel->list_ctrl->GetColumnWidth(0), c.column) << c.width;
    }
}

TEST(file_entry_order, up_first_then_names_without_case)
{
    // "A" and "a" are equal when case is ignored, and std::sort does not promise to keep the order
    // of equals, so "A" before "a" has to be settled by listed_before.
    std::vector<file_entry> entries = {{L"b"}, {L"A"}, {L".."}, {L"a"}, {L"C"}, {L"_x"}};
    std::sort(entries.begin(), entries.end(), listed_before);
    std::vector<std::wstring> names;
    for (const file_entry& e : entries)
        names.push_back(e.name);
    // Letters compare as lower case, so "_" (0x5F) comes before every letter.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"..", L"_x", L"A", L"a", L"b", L"C"}));
}

TEST(file_entry_names, pictures_by_extension_in_any_case)
{
    const struct {
        std::wstring name;
        bool picture;
    } cases[] = {{L"a.png", true}, {L"a.JPG", true}, {L"a.Jpeg", true}, {L"a.tga", true}, {L"a.BMP", true},
                 {L"a.gif", false}, {L"photo", false}, {L"png", false}, {L"a.png.txt", false}};
    for (const auto& c : cases)
        EXPECT_EQ(is_picture_name(c.name), c.picture) << to_utf8(c.name);
}

} // namespace
} // namespace quorvel

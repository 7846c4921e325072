#include "panels/mw_file_panel.h"

#include <algorithm>

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "panels/drive_selection.h"
#include "panels/file_list_ctrl.h"
#include "panels/file_panel_icons.h"
#include "platform/drive_list.h"
#include "platform/file_queries.h"
#include "platform/user_folders.h"
#include "platform/wx_file_names.h"

namespace quorvel {

wxBEGIN_EVENT_TABLE(mw_file_panel, wxPanel)
    EVT_SIZE(mw_file_panel::on_size)
wxEND_EVENT_TABLE()

namespace {

wxString drive_label(const platform::drive& d)
{
    const wxString root = display_text(path_from_bytes(d.root));
    switch (d.type) {
    case platform::drive_type::no_root_folder: return wxString();
    case platform::drive_type::removable: return wxString::Format("Removable Drive (%s)", root);
    case platform::drive_type::fixed: return wxString::Format("Local Drive (%s)", root);
    case platform::drive_type::remote: return wxString::Format("Remote Drive (%s)", root);
    case platform::drive_type::cd_rom: return wxString::Format("CD-ROM Drive (%s)", root);
    case platform::drive_type::ram_disk: return wxString::Format("RAM Disk (%s)", root);
    case platform::drive_type::unknown: break;
    }
    return wxString::Format("Unknown Type (%s)", root);
}

// The user's own places, offered beside the drives.
std::vector<std::pair<std::string, wxString>> user_places()
{
    std::vector<std::pair<std::string, wxString>> places;
    const std::string home = platform::home_directory();
    if (!home.empty() && home != "/" && platform::kind_of(home) == platform::entry_kind::directory)
        places.push_back({home, wxString::Format("Home (%s)", display_text(path_from_bytes(home)))});
    const std::string pictures = platform::pictures_directory();
    if (!pictures.empty())
        places.push_back({pictures, wxString::Format("Pictures (%s)", display_text(path_from_bytes(pictures)))});
    return places;
}

// Where browsing starts: the user's pictures, else home, else the current folder.
std::wstring start_folder()
{
    for (const std::string& folder : {platform::pictures_directory(), platform::home_directory()})
        if (!folder.empty() && platform::kind_of(folder) == platform::entry_kind::directory)
            return path_from_bytes(folder);
    return current_folder();
}

// The folder above `folder` (which ends in "/"); a root stays itself. `folder`
// holds "/" separators only, so a backslash here is part of a folder's name.
std::wstring parent_of(const std::wstring& folder)
{
    if (folder.size() < 2)
        return folder;
    const std::size_t cut = folder.find_last_of(L'/', folder.size() - 2);
    return cut == std::wstring::npos ? folder : folder.substr(0, cut + 1);
}

} // namespace

mw_file_panel::mw_file_panel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
    list_ctrl = new file_list_ctrl(this);
    drive_box = new drive_selection(this);
    icons = make_file_panel_icons();
    list_ctrl->SetImageList(icons, wxIMAGE_LIST_SMALL);

    auto* drive_row = new wxBoxSizer(wxHORIZONTAL);
    // The alignment of the original layout is implied by wxEXPAND; wx refuses both.
    drive_row->Add(drive_box, 1, wxEXPAND | wxALL, 0);
    layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(drive_row, 0, wxEXPAND | wxALL, 2);
    layout->Add(list_ctrl, 1, wxEXPAND | wxALL, 2);
    SetSizer(layout);

    set_folder(start_folder());
    fit_to(GetClientSize());
    list_drives();
    list_folder();
    fill_list();
}

mw_file_panel::~mw_file_panel()
{
    // The list only borrows the icons (SetImageList, not AssignImageList).
    list_ctrl->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete icons;
}

void mw_file_panel::set_folder(const std::wstring& path)
{
    // An empty name makes join_path end the folder with "/".
    folder = join_path(std::wstring(), path);
}

void mw_file_panel::list_drives()
{
    std::vector<platform::drive> drives = platform::list_drives();
    std::vector<wxString> labels;
    for (const platform::drive& d : drives)
        labels.push_back(drive_label(d));
    for (const auto& [root, label] : user_places()) {
        drives.push_back({root, platform::drive_type::fixed});
        labels.push_back(label);
    }
    // The entry holding the current folder most closely: inside Pictures, that one rather than Home or "/".
    const int current = platform::drive_index_for(drives, path_to_bytes(folder));
    drive_roots.clear();
    drive_box->Clear();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        drive_roots.push_back(path_from_bytes(drives[i].root));
        drive_box->Append(labels[i]);
        if (int(i) == current)
            drive_box->SetSelection(int(i));
    }
}

void mw_file_panel::list_folder()
{
    list_ctrl->DeleteAllItems();
    folders.clear();
    files.clear();
    // The system's listing has neither "." nor ".."; ".." is always offered so the
    // user can go up from anywhere, and never loses a real entry to make room.
    folders.push_back({L"..", listed_kind::folder});
    for (const platform::directory_entry& e : platform::list_directory(path_to_bytes(folder))) {
        const std::wstring name = path_from_bytes(e.name);
        if (e.is_directory)
            folders.push_back({name, listed_kind::folder});
        else if (is_picture_name(name))
            files.push_back({name, listed_kind::picture});
    }
    std::sort(folders.begin(), folders.end(), listed_before);
    std::sort(files.begin(), files.end(), listed_before);
}

void mw_file_panel::fill_list()
{
    list_ctrl->SetFocus();
    list_ctrl->Freeze();
    list_ctrl->DeleteAllItems();
    for (const std::vector<file_entry>* entries : {&folders, &files}) {
        for (const file_entry& entry : *entries) {
            const int icon = entry.kind == listed_kind::folder ? folder_icon : picture_icon;
            const long row = list_ctrl->InsertItem(list_ctrl->GetItemCount(), display_text(entry.name), icon);
            list_ctrl->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(&entry));
        }
    }
    list_ctrl->Thaw();
    list_ctrl->Refresh();
}

const file_entry* mw_file_panel::entry_at(long row) const
{
    if (row < 0 || row >= list_ctrl->GetItemCount())
        return nullptr;
    return reinterpret_cast<const file_entry*>(list_ctrl->GetItemData(row));
}

void mw_file_panel::open_entry(long row, bool selection_only)
{
    const file_entry* entry = entry_at(row);
    if (!entry)
        return;
    if (entry->kind == listed_kind::picture) {
        if (show_picture)
            show_picture(path_of(entry->name));
        return;
    }
    if (selection_only)
        return;

    // The entry dies with the next listing; keep what is needed of it.
    const std::wstring name = entry->name;
    std::wstring back;
    if (name != L"..") {
        // Not through set_folder: normalising trims spaces and turns "\" into
        // "/", and here " old", "old " and "a\b" are names of their own.
        folder += name + L"/";
        history.push_back(name);
    } else {
        folder = parent_of(folder);
        if (!history.empty()) {
            back = history.back();
            history.pop_back();
        }
    }
    list_folder();
    fill_list();

    const long shown = back.empty() ? 0 : row_named(back);
    if (shown < 0 || shown >= list_ctrl->GetItemCount())
        return;
    list_ctrl->SetItemState(shown, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (!back.empty())
        list_ctrl->EnsureVisible(shown);
}

void mw_file_panel::on_item_selected(long row)
{
    open_entry(row, true);
}

void mw_file_panel::on_item_activated(long row)
{
    open_entry(row, false);
}

void mw_file_panel::on_drive_selected()
{
    // A read-only box can still report no selection; there is no root to go to then.
    const int chosen = drive_box->GetSelection();
    if (chosen < 0 || std::size_t(chosen) >= drive_roots.size())
        return;
    set_folder(drive_roots[std::size_t(chosen)]);
    list_drives();
    list_folder();
    fill_list();
}

std::unique_ptr<wxFileDataObject> mw_file_panel::drag_data_for(long row) const
{
    const file_entry* entry = entry_at(row);
    if (!entry || entry->kind != listed_kind::picture)
        return nullptr;
    auto data = std::make_unique<wxFileDataObject>();
    data->AddFile(path_to_wx(path_of(entry->name)));
    return data;
}

void mw_file_panel::on_begin_drag(long row)
{
    const std::unique_ptr<wxFileDataObject> data = drag_data_for(row);
    if (!data)
        return;
    wxDropSource source(list_ctrl);
    source.SetData(*data);  // borrowed by the source for the length of the drag
    source.DoDragDrop(wxDrag_AllowMove);
}

long mw_file_panel::row_named(const std::wstring& name) const
{
    // Not the list's FindItem: it ignores letter case, and "B" and "b" can be
    // two folders side by side here.
    for (long row = 0; row < list_ctrl->GetItemCount(); ++row)
        if (entry_at(row)->name == name)
            return row;
    return -1;
}

std::wstring mw_file_panel::path_of(const std::wstring& name) const
{
    // join_path would trim the name and so name another file (" a.png" is not "a.png").
    return folder + name;
}

void mw_file_panel::fit_to(const wxSize& size)
{
    // A negative width would ask the list to size the column itself.
    list_ctrl->SetColumnWidth(0, std::max(0, size.GetWidth() - 8));
    layout->SetDimension(0, 0, size.GetWidth(), size.GetHeight());
}

void mw_file_panel::on_size(wxSizeEvent& event)
{
    fit_to(event.GetSize());
}

} // namespace quorvel

#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "panels/file_entry.h"

class wxBoxSizer;
class wxFileDataObject;
class wxImageList;

namespace quorvel {

// File browser over the local drives and the user's Home and Pictures folders:
// a drive box above a list of the current folder's subfolders and picture files.
// It starts in Pictures (or home). Selecting a picture previews it, activating
// a folder enters it, and picture rows can be dragged onto the board.
class mw_file_panel : public wxPanel {
public:
    class drive_selection;
    class file_list_ctrl;

    explicit mw_file_panel(wxWindow* parent);
    ~mw_file_panel() override;

    // `folder` becomes the path with "/" separators and a final "/".
    void set_folder(const std::wstring& path);
    void list_drives();
    void list_folder();
    void fill_list();
    // A picture row is previewed; a folder row is entered unless selection_only.
    void open_entry(long row, bool selection_only);

    void on_item_selected(long row);
    void on_item_activated(long row);
    void on_drive_selected();
    void on_begin_drag(long row);
    // What dragging the row offers: the picture's full path; null for a folder row.
    std::unique_ptr<wxFileDataObject> drag_data_for(long row) const;

    // Where a chosen picture goes to be previewed; the frame connects it.
    std::function<void(const std::wstring& path)> show_picture;
    file_list_ctrl* list_ctrl = nullptr;
    drive_selection* drive_box = nullptr;
    wxBoxSizer* layout = nullptr;
    wxImageList* icons = nullptr;
    std::wstring folder;
    std::deque<std::wstring> history;
    std::vector<std::wstring> drive_roots;
    std::vector<file_entry> folders;
    std::vector<file_entry> files;

private:
    const file_entry* entry_at(long row) const;
    // The full path of an entry of `folder`, the name kept exactly as listed.
    std::wstring path_of(const std::wstring& name) const;
    // The first row showing exactly `name`; -1 when there is none.
    long row_named(const std::wstring& name) const;
    void fit_to(const wxSize& size);
    void on_size(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

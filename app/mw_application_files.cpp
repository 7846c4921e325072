// What the frame remembers about files between runs, in settings.xml:
// the recent projects, the folder file dialogs start in, the export's extension.
#include "app/mw_application.h"

#include <wx/menu.h>

#include "app/menu_ids.h"
#include "foundation/path_functions.h"
#include "foundation/recent_files.h"
#include "foundation/text_encoding.h"
#include "platform/user_folders.h"
#include "platform/wx_file_names.h"

namespace quorvel {

namespace {

// A menu label shows "&" only when doubled.
wxString menu_text(const std::wstring& text)
{
    wxString label = display_text(text);
    label.Replace("&", "&&");
    return label;
}

// An empty answer from the platform stays empty, which dialog_folder tests for before it moves on
// to its next choice.
std::wstring folder_of(const std::string& folder)
{
    return folder.empty() ? std::wstring() : join_path(std::wstring(), path_from_bytes(folder));
}

} // namespace

// Adds the element on first use, so callers can set properties on the result without a check. Even
// a plain read such as recent_projects may therefore add an empty element to the settings in
// memory.
config_element& mw_application::file_settings()
{
    if (config_element* files = settings.root.find_child(L"files"))
        return *files;
    return settings.root.add_child(L"files");
}

// Writes nothing while the settings have no folder or path; the changes then live only in memory.
// Unlike save_window_layout it shows no message.
void mw_application::save_settings_now()
{
    if (!settings_folder.empty() && !settings_path.empty())
        settings.save(settings_path);
}

std::vector<std::wstring> mw_application::recent_projects()
{
    return recent_files(file_settings());
}

void mw_application::remember_recent_project(const std::wstring& path)
{
    add_recent_file(file_settings(), path, recent_limit);
    save_settings_now();
    rebuild_recent_menu();
}

void mw_application::forget_recent_project(const std::wstring& path)
{
    remove_recent_file(file_settings(), path);
    save_settings_now();
    rebuild_recent_menu();
}

// Empties the menu and fills it again from the stored list, so callers change the list first. Does
// nothing until build_menus has made the menu.
void mw_application::rebuild_recent_menu()
{
    if (!recent_menu)
        return;
    // Each removal moves the rest up, so position 0 is the next item until the count reaches zero.
    while (recent_menu->GetMenuItemCount() > 0)
        recent_menu->Destroy(recent_menu->FindItemByPosition(0));
    const std::vector<std::wstring> paths = recent_projects();
    for (std::size_t i = 0; i < paths.size() && i < recent_limit; ++i) {
        const int number = int(i) + 1;
        // &1 to &9 and then 1&0: a key for each entry.
        const wxString key = number < 10 ? wxString::Format("&%d", number) : wxString("1&0");
        // The id carries the index, which on_open_recent gets back by subtraction. The key stays
        // outside menu_text, which would double its "&" and so lose the mnemonic.
        recent_menu->Append(id_recent_first + int(i), key + " " + menu_text(paths[i]),
                            wxString(L"Open " + paths[i] + L"."));
    }
    if (GetMenuBar())
        GetMenuBar()->Enable(id_open_recent, !paths.empty());
}

// Tries the project's own folder, the last folder used, the pictures folder, the home folder and
// finally the program's folder. The first two are checked on disk, as they may have gone since
// they were recorded.
std::wstring mw_application::dialog_folder()
{
    if (!project_path.empty() && directory_exists(directory_of(project_path)))
        return directory_of(project_path);
    if (const config_property* last = file_settings().find_property(L"folder");
        last && !last->value.empty() && directory_exists(last->value))
        return join_path(std::wstring(), last->value);
    const std::wstring pictures = folder_of(platform::pictures_directory());
    if (!pictures.empty())
        return pictures;
    const std::wstring home = folder_of(platform::home_directory());
    return home.empty() ? program_folder : home;
}

void mw_application::remember_dialog_folder(const std::wstring& chosen)
{
    const std::wstring folder = directory_of(chosen);
    // A bare file name has no folder to offer, so the one remembered before is kept.
    if (folder.empty())
        return;
    file_settings().property(L"folder").set_string(folder);
    save_settings_now();
}

std::wstring mw_application::export_suggestion()
{
    std::wstring name = project_path.empty() ? std::wstring(L"Untitled") : file_name_of(project_path);
    // Only the last extension goes: "trip.v2.abc" becomes "trip.v2". A leading dot is part of the
    // name, so ".abc" stays whole.
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    // Set by on_export_image after a successful export; until then the suggestion ends in "png".
    const config_property* extension = file_settings().find_property(L"export_extension");
    return name + L"." + (extension && !extension->value.empty() ? extension->value : std::wstring(L"png"));
}

} // namespace quorvel

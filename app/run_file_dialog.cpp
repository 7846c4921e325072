#include "app/run_file_dialog.h"

#include <vector>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/message_boxes.h"
#include "foundation/path_functions.h"
#include "platform/wx_file_names.h"

namespace quorvel {

const wchar_t* const project_file_filter = L"Project Files (*.moodwall)|*.moodwall";

namespace {

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

std::wstring filter_extension(const std::wstring& filter, int index)
{
    const std::vector<std::wstring> parts = split(filter, L'|');
    const std::size_t at = 2 * static_cast<std::size_t>(index < 0 ? 0 : index) + 1;
    if (at >= parts.size())
        return std::wstring();
    for (const std::wstring& pattern : split(parts[at], L';')) {
        if (pattern.empty())
            continue;
        if (pattern.size() < 3 || pattern.compare(0, 2, L"*.") != 0 ||
            pattern.find_first_of(L"*?", 2) != std::wstring::npos)
            return std::wstring();  // "*.*" and the like name no extension
        return pattern.substr(2);
    }
    return std::wstring();
}

std::wstring with_extension(const std::wstring& name, const std::wstring& ext)
{
    if (ext.empty() || name.empty())
        return name;
    if (wxFileName(name).HasExt())
        return name;
    return name + L"." + ext;
}

bool run_file_dialog(const std::wstring& title, wxWindow* owner, file_dialog_mode mode,
                     std::wstring& path, const std::wstring& filter, const std::wstring& folder,
                     const std::wstring& name)
{
    long style = 0;
    switch (mode) {
    case file_dialog_mode::open: style = wxFD_OPEN | wxFD_FILE_MUST_EXIST; break;
    // Replacing another project or picture without a word would lose it.
    case file_dialog_mode::save: style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT; break;
    default: return false;
    }
    wxFileDialog dialog(owner, title, path_to_wx(folder), path_to_wx(name), filter, style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxString chosen = dialog.GetPath();
    // The dialog asked about replacing exactly the name it reports.
    bool confirmed = !chosen.empty();
    // GTK reports the path only for a dialog that was on screen; one answered
    // by a modal dialog hook still knows the folder and name it was given.
    if (chosen.empty() && !dialog.GetFilename().empty())
        chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    if (chosen.empty())
        return false;
    const std::wstring chosen_path = path_from_wx(chosen);
    if (mode == file_dialog_mode::open) {
        path = chosen_path;
        return true;
    }
    const std::wstring named = with_extension(chosen_path, filter_extension(filter, dialog.GetFilterIndex()));
    if (named != chosen_path)
        confirmed = false;  // the dialog checked the name without the extension
    if (!confirmed && file_exists(named) &&
        !ask_yes_no(owner, title, named + L" already exists.\nDo you want to replace it?"))
        return false;
    path = named;
    return true;
}

} // namespace quorvel

#include "app/run_file_dialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace quorvel {

const wchar_t* const project_file_filter = L"Project Files (*.moodwall)|*.moodwall";
const wchar_t* const export_file_filter =
    L"Image Files (*.png, *.jpg, *.jpeg, *.tga, *.bmp)|*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.PNG;*.JPG;*.JPEG;*.TGA;*.BMP";

namespace {

// A name typed without an extension gets the one of the filter, as the
// Windows dialog does with an empty default extension.
std::wstring with_filter_extension(const wxString& chosen, const std::wstring& filter)
{
    if (chosen.empty())
        return std::wstring();
    wxFileName name(chosen);
    if (!name.GetExt().empty())
        return chosen.ToStdWstring();
    const std::size_t bar = filter.find(L'|');
    if (bar == std::wstring::npos)
        return chosen.ToStdWstring();
    const std::wstring pattern = filter.substr(bar + 1);
    if (pattern.rfind(L"*.", 0) != 0)
        return chosen.ToStdWstring();
    const std::wstring ext = pattern.substr(2, pattern.find(L';') == std::wstring::npos
                                                   ? std::wstring::npos : pattern.find(L';') - 2);
    if (ext.empty() || ext.find(L'*') != std::wstring::npos)
        return chosen.ToStdWstring();
    name.SetExt(ext);
    return name.GetFullPath().ToStdWstring();
}

} // namespace

bool run_file_dialog(const std::wstring& title, wxWindow* owner, file_dialog_mode mode,
                     std::wstring& path, const std::wstring& filter, const std::wstring& folder)
{
    long style = 0;
    switch (mode) {
    case file_dialog_mode::open: style = wxFD_OPEN | wxFD_FILE_MUST_EXIST; break;
    case file_dialog_mode::save: style = wxFD_SAVE; break;
    default: return false;
    }
    wxFileDialog dialog(owner, title, folder, wxString(), filter, style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxString chosen = dialog.GetPath();
    // GTK reports the path only for a dialog that was on screen; one answered
    // by a modal dialog hook still knows the folder and name it was given.
    if (chosen.empty() && !dialog.GetFilename().empty())
        chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    if (chosen.empty())
        return false;
    path = mode == file_dialog_mode::save ? with_filter_extension(chosen, filter) : chosen.ToStdWstring();
    return true;
}

} // namespace quorvel

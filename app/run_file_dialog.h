#pragma once
#include <string>

class wxWindow;

namespace quorvel {

enum class file_dialog_mode { open = 0, save = 1 };

// The system's modal open or save dialog, starting in folder. filter is in
// wxWidgets form ("Text (*.txt)|*.txt"). On OK the chosen path goes to path and
// the result is true; on cancel, or another mode, path is left as it was.
// Save: a name typed without an extension gets the selected filter's first
// one, and an existing file is replaced only after the user agreed; `name`
// is the file name the dialog offers.
bool run_file_dialog(const std::wstring& title, wxWindow* owner, file_dialog_mode mode,
                     std::wstring& path, const std::wstring& filter, const std::wstring& folder,
                     const std::wstring& name = std::wstring());

// The extension a saved name without one gets: the first "*.ext" pattern of
// the filter at index, or empty when there is none.
std::wstring filter_extension(const std::wstring& filter, int index);
// name with ".ext" added when it has no extension of its own (and ext is not empty).
std::wstring with_extension(const std::wstring& name, const std::wstring& ext);

// Filters of the project and export dialogs.
extern const wchar_t* const project_file_filter;

} // namespace quorvel

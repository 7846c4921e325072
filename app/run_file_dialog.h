#pragma once
#include <string>

class wxWindow;

namespace quorvel {

enum class file_dialog_mode { open = 0, save = 1 };

// The system's modal open or save dialog. filter is in wxWidgets form
// ("Text|*.txt"). On OK the chosen path goes to path and the result is true;
// on cancel path is left as it was.
bool run_file_dialog(const std::wstring& title, wxWindow* owner, file_dialog_mode mode,
                     std::wstring& path, const std::wstring& filter, const std::wstring& folder);

// Filters of the project and export dialogs.
extern const wchar_t* const project_file_filter;
extern const wchar_t* const export_file_filter;

} // namespace quorvel

#pragma once
#include <string>

#include <wx/string.h>

// File names between wxWidgets and our paths. wx keeps the bytes of a name
// that are not UTF-8 in its own way (wxConvFileName, used by its file
// dialogs and drops); our paths keep them as U+DC80 + byte
// (foundation/text_encoding.h). Going through the bytes keeps both exact.
namespace quorvel {

// A file name that came from wx (a dialog, a drop, a file property).
std::wstring path_from_wx(const wxString& name);
// A path for wx to hand to the system (a dialog's folder, drag data, an
// editable file property): it names the same file.
wxString path_to_wx(const std::wstring& path);
// Text for a label, a title or a message: kept bytes shown as characters
// (display_path), never a code GTK cannot take.
wxString display_text(const std::wstring& text);

} // namespace quorvel

#pragma once
#include <functional>
#include <string>

class wxWindow;

namespace quorvel {

class board_document;

// Pictures of a project being opened (from `path`) that were found nowhere: the "Missing
// Pictures" dialog until each is located or the rest skipped. False when the user cancelled.
// `located` tells whether any picture now has another path than the file says; `chosen` hears
// of each file the user picked.
bool settle_missing_pictures(wxWindow* parent, board_document& opened, const std::wstring& path,
                             const std::function<void(const std::wstring&)>& chosen, bool& located);

} // namespace quorvel

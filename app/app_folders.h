#pragma once
#include <string>

namespace quorvel {

// The current directory at launch, ending in "/".
std::wstring find_program_folder();
// The per-user settings folder (the XDG config folder plus "Moodwall/"), made
// when missing; program_folder when there is none or it cannot be made.
std::wstring find_settings_folder(const std::wstring& program_folder);

} // namespace quorvel

#pragma once

namespace quorvel {

// How a save ended. A cancelled file dialog is not a save: the save-changes
// prompt must stop its caller then, while the menu command just ends quietly.
enum class save_result { saved, cancelled, failed };

} // namespace quorvel

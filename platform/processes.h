#pragma once

namespace quorvel::platform {

// This program's process id.
int current_process();
// Whether a process of that id is running now (ours or another user's).
bool process_running(int id);

} // namespace quorvel::platform

#pragma once

namespace quorvel::platform {

// This program's process id.
int current_process();
// Whether a process of that id is running now (ours or another user's); one that has
// ended and waits to be reaped (a zombie) is not.
bool process_running(int id);

} // namespace quorvel::platform

#pragma once

namespace quorvel::platform {

// A write past the process's file-size limit then fails with "File too large" instead of
// ending the process (SIGXFSZ), so the failure reaches the user as a message and the
// temporary file is cleaned up.
void fail_writes_past_size_limit();

} // namespace quorvel::platform

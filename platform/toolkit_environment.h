#pragma once

namespace quorvel::platform {

// Settings for the window toolkit, made before it starts. Moodwall draws nothing through
// OpenGL, so GTK is told not to probe for it (GDK_GL=disable): the probe loads the GL
// driver and took about a sixth of the start-up. A value the user set stays.
void prepare_toolkit_environment();

} // namespace quorvel::platform

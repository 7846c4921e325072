/*
 * Sets GDK_GL for GTK unless the environment already has it.
 */
#include "platform/toolkit_environment.h"

#include <cstdlib>

namespace quorvel::platform {

void prepare_toolkit_environment()
{
    setenv("GDK_GL", "disable", 0);
}

} // namespace quorvel::platform

#include "imaging/image_library.h"

#include <FreeImage.h>

namespace quorvel {

void image_library::start()
{
    FreeImage_Initialise(FALSE);
}

void image_library::stop()
{
    FreeImage_DeInitialise();
}

} // namespace quorvel

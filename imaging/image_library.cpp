#include "imaging/image_library.h"

namespace quorvel {

// The decoders and writers keep no state between calls: nothing to set up or take down.
void image_library::start() {}

void image_library::stop() {}

} // namespace quorvel

#include "elements/image_block_list.h"

namespace quorvel {

} // namespace quorvel

#include "elements/image_block_list.h"

namespace quorvel {

void image_block_list::set_resize_handle(block_handle handle)
{
    image_block* block = selected();
    if (!block)
        return;
    active_handle = handle;
    if (handle == block_handle::none)
        block->end_resize();
}

} // namespace quorvel

#include "imaging/rgba_buffer.h"

#include <new>

#include "platform/fresh_memory.h"

namespace quorvel {

void rgba_buffer::clear()
{
    bytes.reset();
    width = 0;
    height = 0;
}

void rgba_buffer::allocate(std::int32_t w, std::int32_t h)
{
    clear();
    if (w <= 0 || h <= 0)
        return;
    // Out of memory leaves the buffer empty; every user treats an empty buffer as nothing to draw.
    bytes.reset(new (std::nothrow) std::uint8_t[std::size_t(w) * std::size_t(h) * 4]);
    if (!bytes)
        return;
    platform::take_pages_now(bytes.get(), std::size_t(w) * std::size_t(h) * 4);
    width = w;
    height = h;
}

} // namespace quorvel

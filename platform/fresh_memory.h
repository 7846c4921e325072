#pragma once
#include <cstddef>

namespace quorvel::platform {

// Asks the system for every page of a large block just allocated and not yet written, in one
// call, instead of one page fault per 4 KiB on first touch: on this kind of virtual machine
// the faults cost more than writing the pixels. Where the block spans whole 2 MiB stretches
// they may be huge pages. Changes nothing visible; without system support it does nothing.
void take_pages_now(void* start, std::size_t bytes);

} // namespace quorvel::platform

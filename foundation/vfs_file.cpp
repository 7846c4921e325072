/*
 * Closes the stream with its owner; copying is deleted, so no second object closes it.
 */
#include "foundation/vfs_file.h"

namespace quorvel {

vfs_file::~vfs_file()
{
    if (stream)
        std::fclose(stream);
}

} // namespace quorvel

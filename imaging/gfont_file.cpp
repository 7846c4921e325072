/*
 * Wraps one open file of the virtual file system and closes it on destruction. read, read_int and
 * skip share the file's position, and refuse a negative count or one beyond the bytes remaining;
 * read_at is given its offset instead. The static functions build values from little-endian bytes,
 * whatever the machine's own order.
 */
#include "imaging/gfont_file.h"

#include <cstring>
#include <utility>

#include "foundation/vfs_file.h"
#include "foundation/virtual_file_system.h"

namespace quorvel {

gfont_file::gfont_file(std::unique_ptr<vfs_file> file) : file_(std::move(file)) {}

gfont_file::~gfont_file()
{
    virtual_file_system::instance().close(std::move(file_));
}

const std::wstring& gfont_file::path() const
{
    return file_->path;
}

std::int64_t gfont_file::position() const
{
    return file_->position;
}

std::int64_t gfont_file::remaining() const
{
    return std::int64_t(file_->size) - file_->position;
}

bool gfont_file::read(void* buffer, std::int64_t count)
{
    // Must come before the narrowing below: 4294967300 would otherwise become 4 and seem to
    // succeed.
    if (count < 0 || count > remaining())
        return false;
    // count fits in int32 now: the file's size does.
    return count == 0 ||
           virtual_file_system::instance().read(static_cast<std::int32_t>(count), *file_, buffer) == count;
}

bool gfont_file::read_int(std::int32_t& value)
{
    unsigned char bytes[4];
    if (!read(bytes, 4))
        return false;
    value = little_endian_int(bytes);
    return true;
}

bool gfont_file::skip(std::int64_t count)
{
    return count >= 0 && count <= remaining() &&
           virtual_file_system::instance().seek(*file_, file_->position + count);
}

bool gfont_file::read_at(std::int64_t offset, void* buffer, std::int64_t count)
{
    // The count is passed on as an int32, hence the upper bound; a short read differs from the
    // count and so fails.
    return count >= 0 && count <= INT32_MAX &&
           virtual_file_system::instance().read_at(*file_, offset, static_cast<std::int32_t>(count), buffer) == count;
}

std::int32_t gfont_file::little_endian_int(const unsigned char* bytes)
{
    const std::uint32_t word = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    std::int32_t value;
    std::memcpy(&value, &word, 4);
    return value;
}

float gfont_file::little_endian_float(const unsigned char* bytes)
{
    // Goes through the integer to carry the bit pattern over unchanged: bytes 00 00 80 3F become
    // 0x3F800000, which is 1.0.
    const std::int32_t word = little_endian_int(bytes);
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

} // namespace quorvel

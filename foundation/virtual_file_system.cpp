/*
 * Opens files as vfs_file objects and reads them, in sequence or at a given offset. The size found
 * by open is the bound for all later reads, even if the file grows meanwhile. load_file runs open,
 * read and close in a row, and reports to the error log when it gets no complete content.
 */
#include "foundation/virtual_file_system.h"

#include <algorithm>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/single_instance.h"
#include "foundation/text_encoding.h"
#include "platform/regular_file.h"

namespace quorvel {

virtual_file_system& virtual_file_system::instance()
{
    static single_instance<virtual_file_system> holder;
    return holder.get([] { return new virtual_file_system(); });
}

std::unique_ptr<vfs_file> virtual_file_system::open(const std::wstring& path, std::int32_t size_limit)
{
    std::wstring normalised = normalise_path(path);
    // Cutting a larger size to 32 bits would hand out a wrong, short file.
    platform::regular_file file(path_to_bytes(normalised), std::min(size_limit, largest_file));
    std::FILE* stream = file.is_open() ? file.take_stream() : nullptr;
    if (!stream)
        return nullptr;
    return std::make_unique<vfs_file>(stream, normalised, static_cast<std::int32_t>(file.size()));
}

std::int32_t virtual_file_system::read(std::int32_t count, vfs_file& file, void* buffer)
{
    if (count <= 0 || file.position >= file.size)
        return 0;
    // With size 10 and position 8, a request for 5 bytes is cut to 2. The position is below the
    // size here, so the difference is positive.
    std::int32_t wanted = std::min(count, file.size - file.position);
    auto got = static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(wanted), file.stream));
    // Count what was consumed, so that position stays where the stream is.
    file.position += got;
    return got;
}

bool virtual_file_system::seek(vfs_file& file, std::int64_t position)
{
    // A position equal to the size is allowed, and the next read then returns 0. The limits are
    // tested first, so the stream is not moved for a position outside them.
    if (position < 0 || position > file.size || std::fseek(file.stream, static_cast<long>(position), SEEK_SET) != 0)
        return false;
    file.position = static_cast<std::int32_t>(position);
    return true;
}

std::int32_t virtual_file_system::read_at(const vfs_file& file, std::int64_t offset, std::int32_t count,
                                          void* buffer)
{
    if (count <= 0 || offset < 0 || offset >= file.size)
        return 0;
    // Taken in 64 bits because offset is; the result is at most count and fits 32 bits again.
    const std::int64_t wanted = std::min<std::int64_t>(count, file.size - offset);
    return static_cast<std::int32_t>(platform::read_at(file.stream, offset, buffer, wanted));
}

void virtual_file_system::close(std::unique_ptr<vfs_file> file)
{
    // The file was handed over by value, so the caller's pointer is already empty and the stream
    // closes here.
    file.reset();
}

file_buffer virtual_file_system::load_file(const std::wstring& path, std::int32_t size_limit)
{
    file_buffer buffer;
    std::unique_ptr<vfs_file> file = open(path, size_limit);
    if (file) {
        // An empty file gives an array of length 0, which is not null, so the buffer still counts
        // as loaded.
        auto data = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(file->size));
        std::int32_t got = read(file->size, *file, data.get());
        // Copied now, since the file is gone after close.
        std::int32_t size = file->size;
        close(std::move(file));
        // A short read is a failure, not a shorter file.
        if (got == size) {
            buffer.size = size;
            buffer.data = std::move(data);
            return buffer;
        }
    }
    // Reached after a failed open and after a short read alike; the buffer still has no data. The
    // message shows the path as the caller gave it, not the normalised one.
    error_log::instance().append(L"Unable to load file: " + path + L".");
    return buffer;
}

} // namespace quorvel

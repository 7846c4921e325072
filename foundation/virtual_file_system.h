#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/vfs_file.h"

namespace quorvel {

// The one place through which the loaders open and read files. Names are
// normalised and opened on disk by the bytes they stand for (path_to_bytes).
class virtual_file_system {
public:
    static virtual_file_system& instance();

    // Files of 2 GiB or more do not fit vfs_file's 32-bit size.
    static constexpr std::int32_t largest_file = INT32_MAX;

    // None when the path names no file, anything but a regular file (a
    // folder, a pipe, a device: refused without waiting), a file larger than
    // `size_limit`, or a file that cannot be opened.
    std::unique_ptr<vfs_file> open(const std::wstring& path, std::int32_t size_limit = largest_file);
    // Reads at most `count` bytes, never past the size found at `open`;
    // returns the number read, 0 at the end.
    std::int32_t read(std::int32_t count, vfs_file& file, void* buffer);
    // Moves to byte `position`; false, without moving, when it lies outside 0 .. size.
    bool seek(vfs_file& file, std::int64_t position);
    // Reads at most `count` bytes at `offset`, never past the size found at `open`,
    // leaving the position alone; several threads may do so at once. Returns the number read.
    std::int32_t read_at(const vfs_file& file, std::int64_t offset, std::int32_t count, void* buffer);
    void close(std::unique_ptr<vfs_file> file);
    // open, read everything, close. On failure logs "Unable to load file: %s."
    // and returns a buffer without data.
    file_buffer load_file(const std::wstring& path, std::int32_t size_limit = largest_file);

private:
    virtual_file_system() = default;
};

} // namespace quorvel

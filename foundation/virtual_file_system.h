#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/vfs_file.h"

namespace quorvel {

// The one place through which the loaders open and read files. Names are
// normalised and opened on disk by their UTF-8 name.
class virtual_file_system {
public:
    static virtual_file_system& instance();

    // None when the path names no file, a folder, a file of 2 GiB or more, or
    // a file that cannot be opened.
    std::unique_ptr<vfs_file> open(const std::wstring& path);
    // Reads at most `count` bytes, never past the size found at `open`;
    // returns the number read, 0 at the end.
    std::int32_t read(std::int32_t count, vfs_file& file, void* buffer);
    void close(std::unique_ptr<vfs_file> file);
    // open, read everything, close. On failure logs "Unable to load file: %s."
    // and returns a buffer without data.
    file_buffer load_file(const std::wstring& path);

private:
    virtual_file_system() = default;
};

} // namespace quorvel

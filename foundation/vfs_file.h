#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvel {

// A file opened for reading through the virtual file system; it belongs to
// whoever opened it until `virtual_file_system::close` (or its destruction).
class vfs_file {
public:
    vfs_file(std::FILE* opened, std::wstring opened_path, std::int32_t byte_size)
        : stream(opened), path(std::move(opened_path)), size(byte_size) {}
    ~vfs_file();
    vfs_file(const vfs_file&) = delete;
    vfs_file& operator=(const vfs_file&) = delete;

    std::FILE* stream = nullptr;       // opened "rb"
    std::wstring path;                 // the normalised path that was opened
    std::int32_t size = 0;             // bytes in the file when it was opened
    std::int32_t position = 0;         // bytes consumed so far
};

} // namespace quorvel

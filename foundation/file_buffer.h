#pragma once
#include <cstdint>
#include <memory>

namespace quorvel {

// The whole content of a file. `data` is null when the file could not be
// loaded; an empty file gives size 0 with an allocated, empty array.
struct file_buffer {
    std::int32_t size = 0;
    std::int32_t position = 0;
    std::unique_ptr<std::uint8_t[]> data;

    bool loaded() const { return data != nullptr; }
};

} // namespace quorvel

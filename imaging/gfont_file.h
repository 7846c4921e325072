#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace quorvel {

class vfs_file;

// A GFONT file kept open after its structure was read, so that each size reads its atlas
// on first use from the very file that was checked, even if its name is replaced since.
// Reading is bounded by what the file holds; `read_at` may be called from several threads at once.
class gfont_file {
public:
    explicit gfont_file(std::unique_ptr<vfs_file> file);
    ~gfont_file();
    gfont_file(const gfont_file&) = delete;
    gfont_file& operator=(const gfont_file&) = delete;

    const std::wstring& path() const;

    // Front to back, while the structure is read (one thread).
    std::int64_t position() const;
    std::int64_t remaining() const;
    bool read(void* buffer, std::int64_t count);
    bool read_int(std::int32_t& value);
    bool skip(std::int64_t count);

    // `count` bytes at `offset`; false when the file no longer holds them.
    bool read_at(std::int64_t offset, void* buffer, std::int64_t count);

    static std::int32_t little_endian_int(const unsigned char* bytes);
    static float little_endian_float(const unsigned char* bytes);

private:
    std::unique_ptr<vfs_file> file_;
};

} // namespace quorvel

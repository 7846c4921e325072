#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Opening outside input for reading. Only a regular file is opened: a named
// pipe, a device or a folder is refused at once, never waited on (a pipe
// without a writer would block an ordinary open, and a read from it forever).
//
//     platform::regular_file file(path_to_bytes(path));
//     if (!file.is_open())
//         return fail(file.refusal_reason());     // e.g. "not a regular file"
//     std::FILE* stream = file.stream();          // owned by `file`
//
// Paths are the bytes the file system gave (see foundation/path_bytes.h for
// the conversion from our wide strings); nothing here looks at their encoding.
namespace quorvel::platform {

enum class file_refusal {
    none,            // opened
    missing,         // no such file, or a folder on the way is missing
    not_regular,     // a folder, a pipe, a device or a socket
    too_large,       // over the limit given to the constructor
    unreadable,      // no permission, or the system refused for another reason
};

class regular_file {
public:
    // No limit on the size beyond what the file system allows.
    static constexpr std::int64_t no_limit = INT64_MAX;

    regular_file() = default;
    // Opens `path` for reading when it is a regular file of at most
    // `size_limit` bytes; otherwise is_open() is false and refusal() says why.
    explicit regular_file(const std::string& path, std::int64_t size_limit = no_limit);
    ~regular_file();
    regular_file(regular_file&& other) noexcept;
    regular_file& operator=(regular_file&& other) noexcept;
    regular_file(const regular_file&) = delete;
    regular_file& operator=(const regular_file&) = delete;

    bool is_open() const { return descriptor_ >= 0; }
    file_refusal refusal() const { return refusal_; }
    // A short English reason for a refusal ("" when the file is open).
    const char* refusal_reason() const;
    // The size when it was opened.
    std::int64_t size() const { return size_; }
    // The open descriptor (blocking mode), or -1. Owned by this object.
    int descriptor() const { return descriptor_; }
    // A stdio stream ("rb") over the descriptor, made on first use; owned by
    // this object and closed with it. Null when the file is not open.
    std::FILE* stream();
    // The stream, handed over: the caller closes it with fclose, and this
    // object is closed. Null when the file is not open.
    std::FILE* take_stream();

    // Reads up to `count` bytes, retrying interrupted reads; the number read,
    // short only at the end of the file or on an error.
    std::int64_t read(void* buffer, std::int64_t count);
    // The whole file from the current position, at most size() bytes. False
    // on a read error or when fewer bytes than size() arrive.
    bool read_all(std::string& bytes);

    void close();

private:
    int descriptor_ = -1;
    std::FILE* stream_ = nullptr;
    std::int64_t size_ = 0;
    file_refusal refusal_ = file_refusal::missing;
};

// Reads up to `count` bytes at `offset` of an open stream's file without moving
// the stream or using its buffer, so several threads may read one file at once;
// the number read, short only at the end of the file or on an error.
std::int64_t read_at(std::FILE* stream, std::int64_t offset, void* buffer, std::int64_t count);

// A regular file at `path`, without opening it (a pipe is not touched).
bool is_regular_file(const std::string& path);

} // namespace quorvel::platform

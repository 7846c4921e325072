#pragma once
#include <cstdio>
#include <string>

namespace quorvel::platform {

// Writes a new version of a file under a temporary name in the same folder
// and moves it over the target only once it is completely on disk, so a
// failed write never damages the file it was meant to replace. A read-only
// target is refused (no stream); a symbolic link is replaced at the file it names.
class file_replacement {
public:
    explicit file_replacement(const std::string& path);
    // Removes the temporary file unless it was committed.
    ~file_replacement();
    file_replacement(const file_replacement&) = delete;
    file_replacement& operator=(const file_replacement&) = delete;

    // Where to write; null when the temporary file could not be created.
    std::FILE* stream() const { return stream_; }
    const std::string& temporary_path() const { return temporary_; }
    // Flushes, syncs and closes the temporary file and renames it over the
    // target. False, with the target untouched, when any step fails.
    bool commit();

private:
    void discard();

    std::string target_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
};

} // namespace quorvel::platform

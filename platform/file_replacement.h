#pragma once
#include <cstdio>
#include <string>

namespace quorvel::platform {

// Writes a new version of a file under a temporary name in the same folder
// and moves it over the target only once it is completely on disk, so a
// failed write never damages the file it was meant to replace. Only a regular
// file is replaced: a read-only file, a folder, a device, a pipe, a link that
// names nothing and a loop of links are refused (no stream). A link to a
// regular file is followed and the file it names replaced. Temporary files
// that a killed save of the same file left behind are removed first.
class file_replacement {
public:
    explicit file_replacement(const std::string& path);
    // Removes the temporary file unless it was committed.
    ~file_replacement();
    file_replacement(const file_replacement&) = delete;
    file_replacement& operator=(const file_replacement&) = delete;

    // Where to write; null when the target was refused or the temporary file could not be created.
    std::FILE* stream() const { return stream_; }
    const std::string& temporary_path() const { return temporary_; }
    // Flushes, syncs and closes the temporary file and renames it over the
    // target. False, with the target untouched, when any step fails.
    bool commit();
    // Why the target was refused or the last step failed, in the system's words; empty otherwise.
    const std::string& failure() const { return failure_; }

private:
    void discard();

    std::string target_;
    std::string temporary_;
    std::string failure_;
    std::FILE* stream_ = nullptr;
};

// Removes the temporary files (regular files only) that killed saves of `target` left
// beside it: those whose process is gone. A save does this first; opening the file may too.
void remove_stale_temporaries(const std::string& target);

// The ending of the temporary names that file_replacement gives its target's name: ".~PID-N".
// True when `name` is `target_name` with such an ending, `pid` then holding its process id.
bool is_temporary_name(const std::string& name, const std::string& target_name, long& pid);

} // namespace quorvel::platform

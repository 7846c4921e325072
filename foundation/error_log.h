#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace quorvel {

// The process-wide list of what the low-level loaders could not do, oldest first.
// Safe to append to from any thread (a font's atlas may be read while drawing on one).
class error_log {
public:
    static error_log& instance();

    void append(const std::wstring& text);
    std::vector<std::wstring> entries() const;
    // The newest entry, or "" when the log is empty.
    std::wstring last() const;

private:
    error_log() = default;
    mutable std::mutex lock_;
    std::vector<std::wstring> entries_;
};

} // namespace quorvel

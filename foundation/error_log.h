#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace quorvel {

// The process-wide list of what the low-level loaders could not do, oldest first.
// Safe to append to from any thread (a font's atlas may be read while drawing on one).
// Only the newest `kept_entries` are kept: a session that meets thousands of broken
// files must not grow without end.
class error_log {
public:
    static constexpr std::size_t kept_entries = 1000;

    static error_log& instance();

    void append(const std::wstring& text);
    std::vector<std::wstring> entries() const;
    // The newest entry, or "" when the log is empty.
    std::wstring last() const;

private:
    error_log() = default;
    mutable std::mutex lock_;
    std::deque<std::wstring> entries_;
};

} // namespace quorvel

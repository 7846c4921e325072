#pragma once
#include <string>
#include <vector>

namespace quorvel {

// The process-wide list of what the low-level loaders could not do, oldest first.
class error_log {
public:
    static error_log& instance();

    void append(const std::wstring& text);
    const std::vector<std::wstring>& entries() const { return entries_; }
    // The newest entry, or "" when the log is empty.
    std::wstring last() const { return entries_.empty() ? std::wstring() : entries_.back(); }

private:
    error_log() = default;
    std::vector<std::wstring> entries_;
};

} // namespace quorvel

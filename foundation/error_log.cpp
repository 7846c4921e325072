/*
 * Keeps a bounded list of messages behind one mutex, which append, entries and last hold while
 * they touch the list. Both readers return copies, so a later append cannot change what a caller
 * already has.
 */
#include "foundation/error_log.h"

#include "foundation/single_instance.h"

namespace quorvel {

error_log& error_log::instance()
{
    static single_instance<error_log> holder;
    return holder.get([] { return new error_log(); });
}

void error_log::append(const std::wstring& text)
{
    const std::lock_guard<std::mutex> hold(lock_);
    entries_.push_back(text);
    // One entry came in, so dropping one restores the limit.
    if (entries_.size() > kept_entries)
        entries_.pop_front();
}

std::vector<std::wstring> error_log::entries() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return std::vector<std::wstring>(entries_.begin(), entries_.end());
}

std::wstring error_log::last() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return entries_.empty() ? std::wstring() : entries_.back();
}

} // namespace quorvel

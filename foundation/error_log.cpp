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
    entries_.push_back(text);
}

} // namespace quorvel

#include "elements/user_report.h"

#include <utility>

namespace quorvel {

namespace {

// Reports come from the GUI thread only, so plain statics are enough.
struct report_state {
    report_handler handler;
    reported_message last;
};

report_state& state()
{
    static report_state instance;
    return instance;
}

} // namespace

void set_report_handler(report_handler handler)
{
    state().handler = std::move(handler);
}

void report_error(const std::wstring& caption, const std::wstring& text)
{
    report_state& s = state();
    s.last = reported_message{caption, text};
    if (s.handler)
        s.handler(caption, text);
}

reported_message last_report()
{
    return state().last;
}

void reset_last_report()
{
    state().last = reported_message{};
}

} // namespace quorvel

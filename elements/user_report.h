#pragma once
#include <functional>
#include <string>

namespace quorvel {

// The one way this layer tells the user something went wrong. The GUI installs a
// handler that shows a modal box; tests install their own or read the last message.
using report_handler = std::function<void(const std::wstring& caption, const std::wstring& text)>;

struct reported_message {
    std::wstring caption;
    std::wstring text;
};

// What the program says when an operation ran out of memory (std::bad_alloc)
// and was stopped, instead of ending.
inline constexpr const wchar_t* out_of_memory_caption = L"Error";
inline constexpr const wchar_t* out_of_memory_text = L"Not enough memory: the operation was stopped.";

// An empty handler removes the current one.
void set_report_handler(report_handler handler);
// Keeps the message as the last one, then forwards it to the handler if any.
void report_error(const std::wstring& caption, const std::wstring& text);
// The last message reported; both strings empty when none since the last reset.
reported_message last_report();
void reset_last_report();

} // namespace quorvel

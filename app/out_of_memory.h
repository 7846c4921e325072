#pragma once

class wxWindow;

namespace quorvel {

// For the event loop, while an exception is in flight: a std::bad_alloc is
// answered with a message box (the operation stopped, the program goes on)
// and true; any other exception gives false and is left to the toolkit.
bool answer_exception_in_flight(wxWindow* parent);

} // namespace quorvel

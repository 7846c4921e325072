#pragma once
#include <string>

namespace quorvel {

// Start and stop of the picture codec library. Calls nest: every start needs one stop.
// While started, the library's own messages are kept here instead of being printed.
class image_library {
public:
    static void start();
    static void stop();
    // The library's most recent complaint, "" when it has said nothing.
    static std::wstring last_message();
};

} // namespace quorvel

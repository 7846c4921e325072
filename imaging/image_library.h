#pragma once

namespace quorvel {

// Start and stop of the picture codec library. Calls nest: every start needs one stop.
// No message handler is installed: with one, the library formats each message, the
// user's path included, into a fixed 512-byte buffer of its own.
class image_library {
public:
    static void start();
    static void stop();
};

} // namespace quorvel

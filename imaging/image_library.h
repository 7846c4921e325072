#pragma once

namespace quorvel {

// Start and stop of the picture codecs, which today need neither: libpng and libjpeg keep
// no global state and install no message handler of their own. Calls nest: every start
// needs one stop.
class image_library {
public:
    static void start();
    static void stop();
};

} // namespace quorvel

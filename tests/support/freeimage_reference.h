#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/picture_format.h"

namespace quorvel::testing {

// A picture as the FreeImage path that the decoders replaced read it: the reference the
// decoders are held to. Only for files known to be safe for that library.
struct reference_picture {
    bool loaded = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool alpha = false;
    std::vector<std::uint32_t> words;
};

reference_picture freeimage_decode(picture_format format, const std::string& bytes);

} // namespace quorvel::testing

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "imaging/gfont_size.h"

namespace quorvel {

// A bitmap font read from a GFONT file: any number of sizes. Whoever measures or draws
// asks for the size it needs, so a font shared by many captions holds no state of theirs.
class gfont {
public:
    gfont() = default;
    gfont(const gfont&) = delete;
    gfont& operator=(const gfont&) = delete;

    // False after appending the reason to the error log.
    bool load(const std::wstring& path);

    // The wanted size if present, else the nearest key; 2147483647 without sizes.
    std::int32_t nearest_size(std::int32_t wanted) const;
    // The size nearest to the wanted one; null without sizes.
    const gfont_size* size_near(std::int32_t wanted) const;

    std::map<std::int32_t, std::unique_ptr<gfont_size>> sizes;
};

} // namespace quorvel

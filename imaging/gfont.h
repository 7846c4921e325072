#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "imaging/gfont_size.h"

namespace quorvel {

// A bitmap font read from a GFONT file: any number of sizes, one of them current.
class gfont {
public:
    gfont() = default;
    gfont(const gfont&) = delete;
    gfont& operator=(const gfont&) = delete;

    // False after appending the reason to the error log.
    bool load(const std::wstring& path);

    // The wanted size if present, else the nearest key; 2147483647 without sizes.
    std::int32_t nearest_size(std::int32_t wanted) const;
    void select_size(std::int32_t wanted);
    gfont_size* current() const;

    std::int32_t current_size = 0;
    std::map<std::int32_t, std::unique_ptr<gfont_size>> sizes;
};

} // namespace quorvel

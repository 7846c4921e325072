/*
 * Looks up glyphs by code and sizes by key in a font's maps, settling for the nearest size when
 * the wanted one is missing.
 */
#include "imaging/gfont.h"

#include <cstdlib>
#include <limits>

namespace quorvel {

const gfont_glyph* gfont_size::glyph(std::int32_t code) const
{
    auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
}

std::int32_t gfont::nearest_size(std::int32_t wanted) const
{
    if (sizes.count(wanted))
        return wanted;
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    // 64-bit differences: keys from a file may lie anywhere in the int32 range.
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    for (const auto& entry : sizes) {
        std::int64_t distance = std::llabs(static_cast<std::int64_t>(entry.first) - wanted);
        // Keys come in ascending order and the comparison is strict, so a tie goes to the smaller:
        // 12 wanted from 10 and 14 gives 10.
        if (distance < best_distance) {
            best_distance = distance;
            best = entry.first;
        }
    }
    return best;
}

const gfont_size* gfont::size_near(std::int32_t wanted) const
{
    // Without sizes, the key returned is not in the map either, which leads to null.
    auto found = sizes.find(nearest_size(wanted));
    return found == sizes.end() ? nullptr : found->second.get();
}

} // namespace quorvel

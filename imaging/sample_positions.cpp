/*
 * Maps target pixel indexes to source pixel indexes by walking one running float sum forward from
 * target pixel 0. Both functions start their own sum and ask it for ascending indexes, since it
 * cannot step back. A range that starts late still pays for the steps before it, which is why its
 * positions match those of a walk over the whole target.
 */
#include "imaging/sample_positions.h"

#include <algorithm>

namespace quorvel {

namespace {

// The running sum, advanced to any later index.
class position_sum {
public:
    position_sum(std::int32_t source, std::int32_t target)
        : step_(static_cast<float>(static_cast<double>(source) / static_cast<double>(target))), last_(source - 1)
    {
    }

    std::int32_t at(std::int64_t index)
    {
        // Once stalled, index_ stays behind too; that is harmless because position_ no longer
        // changes.
        while (index_ < index && !stalled_) {
            const float next = position_ + step_;
            if (next == position_)
                stalled_ = true;
            else
                position_ = next;
            ++index_;
        }
        return std::min(static_cast<std::int32_t>(position_), last_);
    }

private:
    float step_;
    std::int32_t last_;
    float position_ = 0.0f;
    std::int64_t index_ = 0;
    bool stalled_ = false;
};

} // namespace

std::vector<std::int32_t> sample_positions(std::int32_t source, std::int32_t target, std::int32_t first,
                                           std::int32_t end)
{
    std::vector<std::int32_t> positions;
    if (source <= 0 || target <= 0 || first >= end)
        return positions;
    positions.reserve(std::size_t(end - first));
    position_sum sum(source, target);
    for (std::int32_t i = first; i < end; ++i)
        positions.push_back(sum.at(i));
    return positions;
}

std::vector<std::int32_t> sample_positions_at(std::int32_t source, std::int32_t target,
                                              const std::vector<std::int32_t>& indexes)
{
    std::vector<std::int32_t> positions;
    // One zero per index, so the result still matches indexes in length.
    if (source <= 0 || target <= 0)
        return std::vector<std::int32_t>(indexes.size(), 0);
    positions.reserve(indexes.size());
    position_sum sum(source, target);
    for (std::int32_t i : indexes)
        positions.push_back(sum.at(i));
    return positions;
}

} // namespace quorvel

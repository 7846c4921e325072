#include "panels/sheet_validation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "foundation/path_functions.h"
#include "imaging/picture_format.h"

namespace quorvel {

bool picture_path_accepted(const std::wstring& path)
{
    return file_exists(path) && format_of_path(path).has_value();
}

bool side_accepted(long long value)
{
    return value >= 0 && value <= max_block_side;
}

bool offset_accepted(long long value)
{
    return value >= -max_block_offset && value <= max_block_offset;
}

bool choice_accepted(long long index, long long count)
{
    return index >= 0 && index < count;
}

bool caption_accepted(const std::wstring& text)
{
    return text.size() <= max_caption_length;
}

std::optional<image_settings> placed(const image_settings& now, placement_row row, long long value)
{
    constexpr long long lowest = std::numeric_limits<std::int32_t>::min();
    constexpr long long highest = std::numeric_limits<std::int32_t>::max();
    // A side as the block measures it: |right - left|, at most the int maximum.
    const auto side = [](long long from, long long to) {
        return std::min<long long>(std::llabs(to - from), std::numeric_limits<std::int32_t>::max());
    };
    long long left = now.left, right = now.right, top = now.top, bottom = now.bottom;
    if (value < lowest || value > highest)
        return std::nullopt;
    switch (row) {
    case placement_row::width:
        right = left + value;
        break;
    case placement_row::height:
        bottom = top + value;
        break;
    case placement_row::x:
        right = value + side(left, right);
        left = value;
        break;
    case placement_row::y:
        bottom = value + side(top, bottom);
        top = value;
        break;
    }
    for (const long long edge : {left, right, top, bottom})
        if (edge < lowest || edge > highest)
            return std::nullopt;
    image_settings result = now;
    result.left = static_cast<std::int32_t>(left);
    result.right = static_cast<std::int32_t>(right);
    result.top = static_cast<std::int32_t>(top);
    result.bottom = static_cast<std::int32_t>(bottom);
    return result;
}

} // namespace quorvel

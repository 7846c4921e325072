/*
 * Judges picture paths, numbers, list choices and captions, and words the refusal for each. A
 * refusal function returns an empty string for an accepted value, so one call gives both the
 * verdict and the message. Resulting edges are worked out separately, as a changed copy of the
 * settings or nothing. That step checks only the int range, not the narrower side and offset
 * limits, so it does not replace those checks.
 */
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

const wchar_t* const placement_refusal = L"The picture would reach past the farthest position a board can hold.";

std::wstring picture_path_refusal(const std::wstring& path)
{
    // The folder test comes first so that a folder gets its own message instead of one about a
    // missing file or a wrong extension.
    if (directory_exists(path))
        return path + L" is a folder, not a picture file.";
    if (!file_exists(path))
        return L"There is no file " + path + L".";
    if (!format_of_path(path))
        return L"Unsupported image file: " + path + L".\n" + wrong_extension_text() + L".";
    return {};
}

namespace {

std::wstring range_refusal(const std::wstring& label, std::optional<long long> value, long long low, long long high)
{
    // Both ends are accepted, so a side of 10000 passes and 10001 does not. A missing value falls
    // through to the same message as one out of range.
    if (value && *value >= low && *value <= high)
        return {};
    return label + L" must be a whole number from " + std::to_wstring(low) + L" to " + std::to_wstring(high) + L".";
}

} // namespace

std::wstring side_refusal(const std::wstring& label, std::optional<long long> value)
{
    return range_refusal(label, value, 0, max_block_side);
}

std::wstring offset_refusal(const std::wstring& label, std::optional<long long> value)
{
    return range_refusal(label, value, -max_block_offset, max_block_offset);
}

std::wstring choice_refusal(const std::wstring& label, std::optional<long long> index, long long count)
{
    // The index is tested for presence before it is read. With a count of 0 no index is accepted.
    if (index && choice_accepted(*index, count))
        return {};
    return label + L" must be one of its listed choices.";
}

std::wstring caption_refusal(const std::wstring& text)
{
    if (caption_accepted(text))
        return {};
    return L"A caption holds at most " + std::to_wstring(max_caption_length) + L" characters; this one has " +
           std::to_wstring(text.size()) + L".";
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
    // The limit counts wchar_t units and includes the maximum itself: 2048 pass, 2049 do not.
    return text.size() <= max_caption_length;
}

std::optional<image_settings> placed(const image_settings& now, placement_row row, long long value)
{
    constexpr long long lowest = std::numeric_limits<std::int32_t>::min();
    constexpr long long highest = std::numeric_limits<std::int32_t>::max();
    // A side as the block measures it: |right - left|, at most the int maximum.
    const auto side = [](long long from, long long to) {
        // The absolute value copes with edges stored in reverse order. Edges at opposite ends of
        // the int range lie 4294967295 apart, which is cut to 2147483647.
        return std::min<long long>(std::llabs(to - from), std::numeric_limits<std::int32_t>::max());
    };
    long long left = now.left, right = now.right, top = now.top, bottom = now.bottom;
    if (value < lowest || value > highest)
        return std::nullopt;
    switch (row) {
    case placement_row::width:
        // The left edge is the anchor, so a reversed block is turned round: left 50, right 10 and
        // a width of 40 give right 90.
        right = left + value;
        break;
    case placement_row::height:
        bottom = top + value;
        break;
    case placement_row::x:
        // The far edge must be set first, while left still holds its old value. With edges 10 and
        // 50, X = 100 gives 140 and 100; moving left first would measure a side of 50 and stretch
        // the block.
        right = value + side(left, right);
        left = value;
        break;
    case placement_row::y:
        bottom = value + side(top, bottom);
        top = value;
        break;
    }
    // Checked before the casts below, which would otherwise cut an edge down to 32 bits.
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

#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "elements/image_block.h"

// Which values the property sheet lets through to a block. A refused value
// never reaches the block: the sheet says why and keeps its previous value.
namespace quorvel {

// Widest and tallest a picture may be made, and how far off the board it may go.
constexpr long long max_block_side = 10000;
constexpr long long max_block_offset = 10000;
// Longest caption the sheet accepts, in characters.
constexpr std::size_t max_caption_length = 2048;

// An existing file (not a folder) in one of the picture formats.
bool picture_path_accepted(const std::wstring& path);
// Why the sheet refuses a value, in the words it shows; empty when the value is accepted.
// `label` names the row ("Width"); a number that is missing was not a whole number.
std::wstring picture_path_refusal(const std::wstring& path);
std::wstring side_refusal(const std::wstring& label, std::optional<long long> value);
std::wstring offset_refusal(const std::wstring& label, std::optional<long long> value);
std::wstring choice_refusal(const std::wstring& label, std::optional<long long> index, long long count);
std::wstring caption_refusal(const std::wstring& text);
// Said when a placement row's value is in range but `placed` has no result for it.
extern const wchar_t* const placement_refusal;
// A width or height: 0 to 10000.
bool side_accepted(long long value);
// A left or top edge: -10000 to 10000.
bool offset_accepted(long long value);
// A position in a choice list of `count` entries.
bool choice_accepted(long long index, long long count);
bool caption_accepted(const std::wstring& text);

// The placement rows of the picture sheet.
enum class placement_row { width, height, x, y };
// Where a picture lies once a placement row takes `value`: Width and Height move the
// right and bottom edges, X and Y move the block and keep its size. Worked out in 64
// bits; nothing when an edge would leave the int range, and the sheet refuses the value.
std::optional<image_settings> placed(const image_settings& now, placement_row row, long long value);

} // namespace quorvel

#include "panels/sheet_validation.h"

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

} // namespace quorvel

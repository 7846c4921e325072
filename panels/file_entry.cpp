#include "panels/file_entry.h"

#include <cwchar>

#include "imaging/picture_format.h"

namespace quorvel {

bool listed_before(const file_entry& a, const file_entry& b)
{
    const bool a_up = a.name == L"..";
    const bool b_up = b.name == L"..";
    if (a_up || b_up)
        return a_up && !b_up;
    const int order = wcscasecmp(a.name.c_str(), b.name.c_str());
    // Names equal but for case (a.png, A.png) keep one fixed order between runs.
    return order != 0 ? order < 0 : a.name < b.name;
}

bool is_picture_name(const std::wstring& name)
{
    return format_of_path(name).has_value();
}

} // namespace quorvel

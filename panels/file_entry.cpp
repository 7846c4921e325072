#include "panels/file_entry.h"

#include <cwchar>

#include "foundation/path_functions.h"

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
    const std::wstring extension = extension_of(name);
    return extension == L"PNG" || extension == L"JPG" || extension == L"JPEG" || extension == L"TGA" ||
           extension == L"BMP";
}

} // namespace quorvel

/*
 * Both path conversions meet at the file name's bytes and pass the length explicitly; display_text
 * has no way back, so its result must not serve to open a file.
 */
#include "platform/wx_file_names.h"

#include <wx/strconv.h>

#include "foundation/text_encoding.h"

namespace quorvel {

std::wstring path_from_wx(const wxString& name)
{
    const wxCharBuffer bytes = name.mb_str(*wxConvFileName);
    return path_from_bytes(std::string(bytes.data(), bytes.length()));
}

wxString path_to_wx(const std::wstring& path)
{
    const std::string bytes = path_to_bytes(path);
    return wxString(bytes.data(), *wxConvFileName, bytes.size());
}

wxString display_text(const std::wstring& text)
{
    return wxString(display_path(text));
}

} // namespace quorvel

#include "app/app_folders.h"

#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "platform/file_queries.h"

namespace quorvel {

namespace {

bool ensure_directory(const std::wstring& folder)
{
    return directory_exists(folder) || platform::make_directory(path_to_bytes(folder));
}

} // namespace

std::wstring find_program_folder()
{
    return current_folder();
}

std::wstring find_settings_folder(const std::wstring& program_folder)
{
    const std::string config = platform::user_config_directory();
    if (config.empty())
        return program_folder;
    const std::wstring config_folder = join_path(std::wstring(), path_from_bytes(config));
    // A fresh account may have no ~/.config yet; make it, as the system's own tools would.
    if (!ensure_directory(config_folder))
        return program_folder;
    const std::wstring candidate = config_folder + L"Moodwall";
    if (!ensure_directory(candidate))
        return program_folder;
    return join_path(std::wstring(), candidate);
}

} // namespace quorvel

#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace quorvel {

class config_element;

// The files used last, newest first, kept as "recent" children with a "path"
// property inside a configuration element (so they live in settings.xml).
std::vector<std::wstring> recent_files(const config_element& list);
// Puts path first, drops an older entry of the same path, keeps at most limit.
void add_recent_file(config_element& list, const std::wstring& path, std::size_t limit);
void remove_recent_file(config_element& list, const std::wstring& path);

} // namespace quorvel

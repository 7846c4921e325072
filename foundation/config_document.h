#pragma once
#include <cstdint>
#include <string>

#include "foundation/config_element.h"

namespace quorvel {

// One XML file in memory: the configuration tree. Files are written as UTF-8
// (foundation/config_xml.h has the form).
class config_document {
public:
    // Fills `root` from the file. On failure logs "Unable to load
    // configuration: %s" and leaves `root` as it was. A file of more than
    // `size_limit` bytes is not read.
    bool load(const std::wstring& path, std::int32_t size_limit = INT32_MAX);
    // Writes `root` under a top-level "settings" element. The file is replaced
    // only once the new one is completely written; on failure logs "Unable to
    // save configuration: %s." and the old file stays as it was.
    bool save(const std::wstring& path);

    // After a failed load of well-formed XML that passed a limit: which one
    // (config_xml.h), or why the text could not be read; otherwise empty.
    std::wstring refusal;
    // After a failed save: why, in the system's words ("No space left on device").
    std::wstring save_failure;
    config_element root;
};

} // namespace quorvel

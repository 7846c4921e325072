#pragma once
#include <string>

#include <tinyxml.h>

#include "foundation/config_element.h"

namespace quorvel {

// One XML file in memory: the configuration tree plus the TinyXML document
// used while loading and saving. Files are written as UTF-8.
class config_document {
public:
    // Fills `root` from the file. On failure logs "Unable to load
    // configuration: %s" and leaves `root` as it was.
    bool load(const std::wstring& path);
    // Writes `root` under a top-level "settings" element. The file is replaced
    // only once the new one is completely written; on failure logs "Unable to
    // save configuration: %s." and the old file stays as it was.
    bool save(const std::wstring& path);

    TiXmlDocument xml;   // scratch; holds nothing between calls
    config_element root;
};

} // namespace quorvel

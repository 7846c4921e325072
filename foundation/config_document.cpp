#include "foundation/config_document.h"

#include "foundation/config_xml.h"
#include "foundation/error_log.h"
#include "foundation/text_encoding.h"
#include "foundation/virtual_file_system.h"
#include "foundation/xml_source_text.h"
#include "platform/file_replacement.h"

namespace quorvel {

bool config_document::load(const std::wstring& path, std::int32_t size_limit)
{
    refusal.clear();
    file_buffer file = virtual_file_system::instance().load_file(path, size_limit);
    bool parsed = false;
    if (file.loaded()) {
        std::string bytes(reinterpret_cast<const char*>(file.data.get()), static_cast<std::size_t>(file.size));
        file = file_buffer();
        std::string text = xml_source_as_utf8(bytes);
        bytes = std::string();
        blank_xml_declaration(text);
        parsed = read_config_xml(text, root, refusal);
    }
    if (!parsed) {
        error_log::instance().append(L"Unable to load configuration: " + path +
                                     (refusal.empty() ? std::wstring() : L" (" + refusal + L")"));
        return false;
    }
    return true;
}

bool config_document::save(const std::wstring& path)
{
    const std::string text = write_config_xml(root);
    platform::file_replacement file(path_to_bytes(path));
    bool saved = file.stream() && std::fwrite(text.data(), 1, text.size(), file.stream()) == text.size() &&
                 file.commit();
    if (!saved)
        error_log::instance().append(L"Unable to save configuration: " + path + L".");
    return saved;
}

} // namespace quorvel

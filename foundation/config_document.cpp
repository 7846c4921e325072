#include "foundation/config_document.h"

#include "foundation/error_log.h"
#include "foundation/text_encoding.h"
#include "foundation/virtual_file_system.h"
#include "foundation/xml_source_text.h"
#include "platform/file_replacement.h"

namespace quorvel {

namespace {

// Every file written names its encoding; the top element is always "settings".
const char settings_template[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone='no' >\n<settings>\n</settings>";

} // namespace

bool config_document::load(const std::wstring& path)
{
    xml.Clear();
    file_buffer file = virtual_file_system::instance().load_file(path);
    bool parsed = false;
    if (file.loaded()) {
        std::string bytes(reinterpret_cast<const char*>(file.data.get()), static_cast<std::size_t>(file.size));
        std::string text = xml_source_as_utf8(bytes);
        xml.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        // A document of only a declaration or comments has nothing to read.
        parsed = !xml.Error() && xml.RootElement();
    }
    if (!parsed) {
        xml.Clear();
        error_log::instance().append(L"Unable to load configuration: " + path);
        return false;
    }
    root.read_xml(*xml.RootElement());
    xml.Clear();
    return true;
}

bool config_document::save(const std::wstring& path)
{
    xml.Clear();
    xml.Parse(settings_template, nullptr, TIXML_ENCODING_UTF8);
    root.write_xml(*xml.RootElement());

    platform::file_replacement file(path_to_bytes(path));
    bool saved = file.stream() && xml.SaveFile(file.stream()) && file.commit();
    xml.Clear();
    if (!saved)
        error_log::instance().append(L"Unable to save configuration: " + path + L".");
    return saved;
}

} // namespace quorvel

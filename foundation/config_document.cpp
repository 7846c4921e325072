/*
 * Moves a configuration tree between memory and an XML file. Loading turns away wide encodings,
 * brings other text to UTF-8 and parses it into the tree; saving builds the whole text first and
 * then replaces the file. Either one logs a failure and returns false, after clearing the reason
 * left by its previous call.
 */
#include "foundation/config_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
        // The bytes are copied by now, so the file buffer goes before the conversion makes another
        // copy of a large file.
        file = file_buffer();
        const std::string wide = wide_xml_encoding(bytes);
        if (!wide.empty()) {
            refusal = from_utf8(wide) + L" text; only UTF-8 and 8-bit text are read";
        } else {
            std::string text = xml_source_as_utf8(bytes);
            bytes = std::string();
            blank_xml_declaration(text);
            parsed = read_config_xml(text, root, refusal);
        }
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
    save_failure.clear();
    const std::string text = write_config_xml(root);
    platform::file_replacement file(path_to_bytes(path));
    // Cleared so that an older error is not reported as this write's.
    errno = 0;
    const bool written = file.stream() && std::fwrite(text.data(), 1, text.size(), file.stream()) == text.size();
    // Taken before commit, whose own system calls may change errno.
    const int write_error = errno;
    const bool saved = written && file.commit();
    if (!saved) {
        // A full disk shows at the write itself or at the commit's flush.
        std::string why = file.failure();
        // The replacement's own reason comes first, then the write's errno, then EIO when neither
        // gave one.
        if (why.empty())
            why = std::strerror(write_error ? write_error : EIO);
        save_failure = from_utf8(why);
        error_log::instance().append(L"Unable to save configuration: " + path + L" (" + save_failure + L").");
    }
    return saved;
}

} // namespace quorvel

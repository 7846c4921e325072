/*
 * Stores a path in an element and reads it back without losing bytes that text cannot hold.
 * store_path writes a second, escaped property when the path needs one, and stored_path trusts
 * that property only after decoding it and comparing its displayed form with the plain one.
 */
#include "foundation/path_property.h"

#include "foundation/config_element.h"
#include "foundation/text_encoding.h"

namespace quorvel {

namespace {

std::wstring bytes_name(const std::wstring& name)
{
    return name + L"_bytes";
}

std::wstring escaped_bytes(const std::wstring& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::wstring out;
    for (const char c : path_to_bytes(path)) {
        const auto byte = static_cast<unsigned char>(c);
        // The "%" is escaped as well, or a name holding "%41" would be read back as "A". The byte
        // 0xE9 becomes "%E9".
        if (byte < 0x20 || byte == '%' || byte >= 0x7F) {
            out += L'%';
            out += static_cast<wchar_t>(hex[byte >> 4]);
            out += static_cast<wchar_t>(hex[byte & 15]);
        } else {
            out += static_cast<wchar_t>(byte);
        }
    }
    return out;
}

// Takes both cases, though escaped_bytes writes capitals; -1 means no hex digit.
int hex_digit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// The path an escaped text stands for; false when the text is damaged.
bool unescaped_path(const std::wstring& text, std::wstring& path)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%') {
            // Both digits must lie inside the text, so a "%" with fewer than two characters after
            // it counts as damage. The second digit is looked at only when the first is good.
            const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
            const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
            if (low < 0)
                return false;
            // "%E9" gives 14 * 16 + 9 = 233, the byte 0xE9.
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (text[i] >= 0x20 && text[i] < 0x7F) {
            bytes += static_cast<char>(text[i]);
        } else {
            return false;
        }
    }
    path = path_from_bytes(bytes);
    return true;
}

} // namespace

void store_path(config_element& element, const std::wstring& name, const std::wstring& path)
{
    if (has_undecodable_bytes(path)) {
        element.property(name).set_string(display_path(path));
        element.property(bytes_name(name)).set_string(escaped_bytes(path));
    } else {
        element.property(name).set_string(path);
    }
}

std::wstring stored_path(const config_element& element, const std::wstring& name)
{
    const config_property* shown = element.find_property(name);
    if (!shown)
        return std::wstring();
    const config_property* bytes = element.find_property(bytes_name(name));
    std::wstring exact;
    // The order matters: exact is filled only when unescaped_path succeeds.
    if (bytes && unescaped_path(bytes->value, exact) && display_path(exact) == shown->value)
        return exact;
    return shown->value;
}

} // namespace quorvel

/*
 * Converts between wide strings, one code point to a wchar_t, and bytes. There are two families:
 * to_utf8 and from_utf8 for text, where what cannot be represented is replaced or read as Latin-1,
 * and path_from_bytes and path_to_bytes for file names, which must come back byte for byte. Both
 * rest on append_utf8 for writing and decode for reading.
 */
#include "foundation/text_encoding.h"

#include <cstdint>

namespace quorvel {

namespace {

constexpr std::uint32_t kept_byte_base = 0xDC00;   // kept bytes are 0x80..0xFF

bool is_kept_byte(std::uint32_t c)
{
    return c >= kept_byte_base + 0x80 && c <= kept_byte_base + 0xFF;
}

void append_utf8(std::string& out, std::uint32_t c)
{
    // Surrogates and codes above the Unicode range have no UTF-8 form, so U+FFFD stands in. Kept
    // bytes are surrogates too, which is why path_to_bytes picks them out before it calls this.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 gives 0xC3 0xA9: the upper bits go in the first byte, the lower six in the
        // second.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string to_utf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text)
        append_utf8(out, static_cast<std::uint32_t>(wc));
    return out;
}

namespace {

// Decodes one sequence at i; returns its length, or 0 when it is not valid UTF-8.
std::size_t decode(const std::string& s, std::size_t i, std::uint32_t& code)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    std::size_t length;
    // The smallest code that needs this length. It rules out overlong forms: 0xC0 0xAF would
    // otherwise decode to "/", and path_to_bytes would write it back as one byte.
    std::uint32_t min;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2; code = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3; code = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4; code = b0 & 0x07; min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off at the end of the string is not read past it.
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool is_valid_utf8(const std::string& bytes)
{
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = decode(bytes, i, code);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::wstring from_latin1(const std::string& bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    // Going through unsigned char keeps 0xE9 as U+00E9 where char is signed.
    for (char c : bytes)
        out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::wstring from_utf8(const std::string& bytes)
{
    // One bad byte makes the whole text Latin-1; the two readings are not mixed within a string.
    if (!is_valid_utf8(bytes))
        return from_latin1(bytes);
    std::wstring out;
    out.reserve(bytes.size());
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        // decode cannot return 0 after the check above, so the loop moves on.
        i += decode(bytes, i, code);
        out += static_cast<wchar_t>(code);
    }
    return out;
}

std::wstring path_from_bytes(const std::string& bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = decode(bytes, i, code);
        if (n == 0) {
            // Only bytes 0x80..0xFF can fail to decode.
            out += static_cast<wchar_t>(kept_byte_base + static_cast<unsigned char>(bytes[i]));
            // Only one byte is passed over, and decoding is tried again at the next. For 0xE2 0x82
            // "A" the result is U+DCE2, U+DC82 and "A".
            ++i;
        } else {
            out += static_cast<wchar_t>(code);
            i += n;
        }
    }
    return out;
}

std::string path_to_bytes(const std::wstring& path)
{
    std::string out;
    out.reserve(path.size());
    for (wchar_t wc : path) {
        auto c = static_cast<std::uint32_t>(wc);
        if (is_kept_byte(c))
            out += static_cast<char>(c - kept_byte_base);
        else
            append_utf8(out, c);
    }
    return out;
}

bool has_undecodable_bytes(const std::wstring& path)
{
    for (wchar_t wc : path)
        if (is_kept_byte(static_cast<std::uint32_t>(wc)))
            return true;
    return false;
}

std::wstring display_path(const std::wstring& path)
{
    std::wstring out = path;
    for (wchar_t& wc : out) {
        auto c = static_cast<std::uint32_t>(wc);
        if (is_kept_byte(c)) {
            std::uint32_t byte = c - kept_byte_base;
            // 0xE9 is shown as U+00E9, while 0x85 is shown as U+FFFD.
            wc = static_cast<wchar_t>(byte >= 0xA0 ? byte : 0xFFFD);
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // The same replacement as in append_utf8, so to_utf8 writes a displayed path without
            // any further loss.
            wc = static_cast<wchar_t>(0xFFFD);
        }
    }
    return out;
}

} // namespace quorvel

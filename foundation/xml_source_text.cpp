/*
 * Finds the XML declaration in raw file bytes, reads the encoding it names and, from that and the
 * bytes themselves, decides whether they pass through untouched or are converted byte by byte to
 * UTF-8. Blanking, the lookup of the name and the conversion all rest on one search for the
 * declaration, so they agree on what counts as one. Blanking erases the encoding name, so it has
 * to come after the conversion, which reads that name.
 */
#include "foundation/xml_source_text.h"

#include <cctype>
#include <cstdint>

#include "foundation/text_encoding.h"
#include "foundation/windows_1252.h"

namespace quorvel {

namespace {

bool has_utf8_mark(const std::string& bytes)
{
    return bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

std::string lower_ascii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Where the declaration starts, or npos when there is none.
std::size_t declaration_start(const std::string& bytes)
{
    std::size_t at = has_utf8_mark(bytes) ? 3 : 0;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
        ++at;
    // A short or empty text compares unequal here. `at` is at most the size, which matters because
    // compare throws beyond it.
    if (bytes.compare(at, 5, "<?xml") != 0)
        return std::string::npos;
    // "<?xml-stylesheet" and the like are processing instructions of their own.
    if (at + 5 < bytes.size() && bytes[at + 5] != '?' && !std::isspace(static_cast<unsigned char>(bytes[at + 5])))
        return std::string::npos;
    return at;
}

} // namespace

void blank_xml_declaration(std::string& text)
{
    std::size_t at = declaration_start(text);
    if (at == std::string::npos)
        return;
    // With no '>' at all, everything to the end is blanked. Writing spaces instead of erasing
    // keeps the byte offsets of what follows.
    std::size_t end = text.find('>', at);
    end = end == std::string::npos ? text.size() : end + 1;
    for (std::size_t i = at; i < end; ++i)
        text[i] = ' ';
}

std::string declared_xml_encoding(const std::string& bytes)
{
    std::size_t at = declaration_start(bytes);
    if (at == std::string::npos)
        return std::string();
    std::size_t end = bytes.find('>', at);
    std::string declaration = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::size_t key = declaration.find("encoding");
    if (key == std::string::npos)
        return std::string();
    // 8 is the length of "encoding"; white space may stand on both sides of the '='.
    std::size_t p = key + 8;
    while (p < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[p])))
        ++p;
    if (p >= declaration.size() || declaration[p] != '=')
        return std::string();
    ++p;
    while (p < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[p])))
        ++p;
    if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\''))
        return std::string();
    // The value ends at the same kind of quote that opened it, so the other kind may occur inside.
    std::size_t close = declaration.find(declaration[p], p + 1);
    if (close == std::string::npos)
        return std::string();
    return declaration.substr(p + 1, close - p - 1);
}

std::string wide_xml_encoding(const std::string& bytes)
{
    const auto starts = [&bytes](const char* start, std::size_t size) {
        return bytes.size() >= size && bytes.compare(0, size, start, size) == 0;
    };
    // UTF-32 has to be tried first: its little-endian mark FF FE 00 00 begins with the UTF-16 mark
    // FF FE. The sizes are passed along because the literals contain zero bytes.
    if (starts("\xFF\xFE\0\0", 4) || starts("\0\0\xFE\xFF", 4) || starts("<\0\0\0", 4) || starts("\0\0\0<", 4))
        return "UTF-32";
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2) || starts("<\0", 2) || starts("\0<", 2))
        return "UTF-16";
    return std::string();
}

std::string xml_source_as_utf8(const std::string& bytes)
{
    if (has_utf8_mark(bytes))
        return bytes;
    std::string encoding = lower_ascii(declared_xml_encoding(bytes));
    if (encoding.empty() ? is_valid_utf8(bytes) : (encoding == "utf-8" || encoding == "utf8"))
        return bytes;
    // Undeclared 8-bit text came from Windows programs, which put the typographic
    // characters at 128..159; a file that names Latin-1 gets Latin-1.
    const bool latin1 = encoding == "iso-8859-1" || encoding == "latin1" || encoding == "iso_8859-1" ||
                        encoding == "l1" || encoding == "latin-1";
    std::wstring text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Byte 0x80 becomes U+20AC as Windows-1252 but stays U+0080 as Latin-1.
        const char32_t character = latin1 ? byte : windows_1252::character_of(byte);
        // The five bytes Windows-1252 leaves undefined keep their Latin-1 control code.
        text += static_cast<wchar_t>(character ? character : byte);
    }
    return to_utf8(text);
}

} // namespace quorvel

/*
 * Tests the steps that prepare raw XML bytes for a parser that expects UTF-8. They find the
 * declared encoding, convert 8-bit text, recognise UTF-16 and UTF-32 by their first bytes, and
 * blank out the declaration. Each function is tested on its own with byte strings and exact
 * results.
 */
#include <gtest/gtest.h>

#include "foundation/xml_source_text.h"

namespace quorvel {
namespace {

TEST(xml_source_text, declared_encoding)
{
    // The name comes back as spelled in the file, without unifying case. Leading spaces, a byte
    // order mark, either kind of quote and spaces around "=" must not hide it.
    struct { std::string bytes, encoding; } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "UTF-8"},
        {"  <?xml version='1.0' encoding = 'latin1' ?><a/>", "latin1"},
        {"\xEF\xBB\xBF<?xml encoding=\"utf-8\"?>", "utf-8"},
        {"<?xml version=\"1.0\"?><a encoding=\"x\"/>", ""},   // attribute of an element, not the declaration
        {"<a/>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(declared_xml_encoding(c.bytes), c.encoding) << c.bytes;
}

TEST(xml_source_text, bytes_made_ready_for_a_utf8_parse)
{
    struct { std::string bytes, expected; } cases[] = {
        {"<a t=\"\xC3\xA9\"/>", "<a t=\"\xC3\xA9\"/>"},
        {"<a t=\"\xE9\"/>", "<a t=\"\xC3\xA9\"/>"},
        {"<?xml encoding=\"windows-1252\"?><a t=\"\xC3\"/>",
         "<?xml encoding=\"windows-1252\"?><a t=\"\xC3\x83\"/>"},
        {"<?xml encoding=\"UTF8\"?><a t=\"\xE9\"/>", "<?xml encoding=\"UTF8\"?><a t=\"\xE9\"/>"},
        {"\xEF\xBB\xBF<a/>", "\xEF\xBB\xBF<a/>"},
        // Undeclared 8-bit text is Windows-1252: … ’ – € at 0x85 0x92 0x96 0x80; the
        // bytes it leaves undefined stay control codes.
        {"<a t=\"\x85\x92\x96\x80\x81\"/>", "<a t=\"\u2026\u2019\u2013\u20AC\xC2\x81\"/>"},
        {"<?xml encoding=\"cp1252\"?><a t=\"\x93\"/>", "<?xml encoding=\"cp1252\"?><a t=\"\u201C\"/>"},
        {"<?xml encoding=\"ISO-8859-1\"?><a t=\"\x85\"/>", "<?xml encoding=\"ISO-8859-1\"?><a t=\"\xC2\x85\"/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml_source_as_utf8(c.bytes), c.expected) << c.bytes;
}

TEST(xml_source_text, wide_encodings_are_told_by_their_first_bytes)
{
    // FF FE opens both the UTF-16 and the UTF-32 little-endian mark, so the two zeros behind it
    // have to be checked first. Without a mark, the zeros around "<" decide. The lengths are
    // explicit because of those zero bytes.
    struct { std::string bytes, encoding; } cases[] = {
        {std::string("\xFF\xFE<\0?\0", 6), "UTF-16"},
        {std::string("\xFE\xFF\0<\0?", 6), "UTF-16"},
        {std::string("<\0?\0x\0", 6), "UTF-16"},
        {std::string("\xFF\xFE\0\0<\0\0\0", 8), "UTF-32"},
        {std::string("\0\0\xFE\xFF\0\0\0<", 8), "UTF-32"},
        {std::string("\0\0\0<\0\0\0?", 8), "UTF-32"},
        {"<?xml version=\"1.0\"?><a/>", ""},
        {"\xEF\xBB\xBF<a/>", ""},
        {"\xFF", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wide_xml_encoding(c.bytes), c.encoding) << c.bytes.size();
}

TEST(xml_source_text, the_declaration_is_blanked_however_it_ends)
{
    // Each byte of the declaration becomes one space, so whatever follows keeps its offset; the
    // second row blanks 38 bytes up to a plain ">" and keeps the line break. Only a declaration at
    // the start counts, and one that never ends is blanked to the end of the text.
    struct { std::string text, expected; } cases[] = {
        {"<?xml version=\"1.0\"?><a/>", "                     <a/>"},
        {"<?xml version=\"1.0\"  standalone='no' >\n<a/>", std::string(38, ' ') + "\n<a/>"},
        {"\xEF\xBB\xBF <?xml?><a/>", "\xEF\xBB\xBF        <a/>"},
        {"<?xml-stylesheet href=\"x\"?><a/>", "<?xml-stylesheet href=\"x\"?><a/>"},
        {"<a/><?xml version=\"1.0\"?>", "<a/><?xml version=\"1.0\"?>"},
        {"<?xml", "     "},
    };
    for (auto& c : cases) {
        // The function edits its argument in place, so it gets a copy and the message can still
        // show the input.
        std::string text = c.text;
        blank_xml_declaration(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

} // namespace
} // namespace quorvel

#include <gtest/gtest.h>

#include "foundation/xml_source_text.h"

namespace quorvel {
namespace {

TEST(xml_source_text, declared_encoding)
{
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml_source_as_utf8(c.bytes), c.expected) << c.bytes;
}

TEST(xml_source_text, the_declaration_is_blanked_however_it_ends)
{
    struct { std::string text, expected; } cases[] = {
        {"<?xml version=\"1.0\"?><a/>", "                     <a/>"},
        {"<?xml version=\"1.0\"  standalone='no' >\n<a/>", std::string(38, ' ') + "\n<a/>"},
        {"\xEF\xBB\xBF <?xml?><a/>", "\xEF\xBB\xBF        <a/>"},
        {"<?xml-stylesheet href=\"x\"?><a/>", "<?xml-stylesheet href=\"x\"?><a/>"},
        {"<a/><?xml version=\"1.0\"?>", "<a/><?xml version=\"1.0\"?>"},
        {"<?xml", "     "},
    };
    for (auto& c : cases) {
        std::string text = c.text;
        blank_xml_declaration(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

} // namespace
} // namespace quorvel

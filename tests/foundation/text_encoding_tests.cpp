#include <gtest/gtest.h>

#include "foundation/text_encoding.h"

namespace quorvel {
namespace {

TEST(text_encoding, utf8_round_trip_of_every_width)
{
    struct { std::wstring text; std::string bytes; } cases[] = {
        {L"abc", "abc"},
        {L"\u00E9", "\xC3\xA9"},
        {L"\u20AC", "\xE2\x82\xAC"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_utf8(c.text), c.bytes);
        EXPECT_EQ(from_utf8(c.bytes), c.text);
        EXPECT_TRUE(is_valid_utf8(c.bytes));
    }
}

TEST(text_encoding, invalid_utf8_reads_as_latin1)
{
    const std::string cases[] = {
        "caf\xE9",               // a Latin-1 é
        "\xC3",                  // cut-off sequence
        "\xC0\xAF",              // overlong "/"
        "\xED\xA0\x80",          // UTF-16 surrogate
        "\xF4\x90\x80\x80",      // beyond U+10FFFF
        "\x80",
    };
    for (const auto& bytes : cases) {
        EXPECT_FALSE(is_valid_utf8(bytes));
        std::wstring expected;
        for (unsigned char b : bytes)
            expected += static_cast<wchar_t>(b);
        EXPECT_EQ(from_utf8(bytes), expected);
    }
}

TEST(text_encoding, codes_that_utf8_cannot_hold_become_the_replacement_character)
{
    std::wstring text;
    text += static_cast<wchar_t>(0xD800);
    text += static_cast<wchar_t>(0x110000);
    EXPECT_EQ(to_utf8(text), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace quorvel

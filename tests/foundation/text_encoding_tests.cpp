/*
 * Covers two kinds of conversion that treat invalid bytes differently. from_utf8 and to_utf8 are
 * for text: invalid input is read as Latin-1, so the original bytes may not come back.
 * path_from_bytes and path_to_bytes are for file names and must restore every byte, or a file
 * could not be opened again; display_path turns such a path into text fit to show. The tests
 * expect one wide character per code point, which takes a wchar_t of more than 16 bits.
 */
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
    // One bad sequence makes the whole string Latin-1, not just the bad part: C0 AF gives two
    // characters, one for each byte.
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
        // Going through unsigned char matters: where char is signed, E9 would otherwise widen to a
        // negative number instead of 0xE9.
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

// Wide text with one kept byte (U+DC80 + byte) in the middle.
std::wstring with_kept(const std::wstring& before, unsigned byte, const std::wstring& after)
{
    // Byte 0xE9 becomes 0xDCE9; bytes 0x80 to 0xFF thus fill U+DC80 to U+DCFF, low surrogates that
    // valid UTF-8 never decodes to, so they cannot be confused with real characters.
    return before + static_cast<wchar_t>(0xDC00 + byte) + after;
}

TEST(text_encoding, file_names_keep_the_bytes_that_are_not_utf8)
{
    struct { std::string bytes; std::wstring path; std::wstring shown; } cases[] = {
        {"/pics/a.png", L"/pics/a.png", L"/pics/a.png"},
        {"/pics/caf\xC3\xA9.png", L"/pics/caf\u00E9.png", L"/pics/caf\u00E9.png"},
        {"/pics/caf\xE9.png", with_kept(L"/pics/caf", 0xE9, L".png"), L"/pics/caf\u00E9.png"},
        {"/x\x85", with_kept(L"/x", 0x85, L""), L"/x\uFFFD"},   // a Latin-1 control code
        // An encoded surrogate is not valid UTF-8: each of its bytes is kept.
        {"\xED\xB3\xA9", with_kept(with_kept(with_kept(L"", 0xED, L""), 0xB3, L""), 0xA9, L""),
         L"\u00ED\u00B3\u00A9"},
        {"\xC3", with_kept(L"", 0xC3, L""), L"\u00C3"},       // a sequence cut short
        {"\xF0\x9F\x98\x80/", L"\U0001F600/", L"\U0001F600/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path_from_bytes(c.bytes), c.path) << c.bytes;
        EXPECT_EQ(path_to_bytes(c.path), c.bytes) << c.bytes;
        EXPECT_EQ(display_path(c.path), c.shown) << c.bytes;
        // In these rows only a kept byte makes the shown text differ from the path, so comparing
        // the two yields the expected answer.
        EXPECT_EQ(has_undecodable_bytes(c.path), c.path != c.shown) << c.bytes;
        EXPECT_TRUE(is_valid_utf8(to_utf8(display_path(c.path)))) << c.bytes;
    }
}

TEST(text_encoding, every_byte_string_comes_back_from_a_path_unchanged)
{
    // Every pair of bytes, and random longer strings.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b = 0; b < 256; ++b) {
            // The closing 'x' puts an ASCII byte behind a possible lead byte, so sequences cut
            // short in mid-string are tried too. The brace form also keeps zero bytes.
            const std::string bytes{static_cast<char>(a), static_cast<char>(b), 'x'};
            ASSERT_EQ(path_to_bytes(path_from_bytes(bytes)), bytes) << a << " " << b;
        }
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        for (int i = 0; i < 12; ++i) {
            // A fixed seed repeats the same strings on each run, and unsigned overflow wraps by
            // definition. The top eight bits are taken because the low bits of such a generator
            // repeat after short cycles.
            seed = seed * 1664525u + 1013904223u;
            bytes += static_cast<char>(seed >> 24);
        }
        ASSERT_EQ(path_to_bytes(path_from_bytes(bytes)), bytes);
    }
}

TEST(text_encoding, display_of_text_that_utf8_cannot_hold)
{
    std::wstring text = L"a";
    text += static_cast<wchar_t>(0xD800);     // a surrogate that is not a kept byte
    text += static_cast<wchar_t>(0x110000);
    EXPECT_EQ(display_path(text), L"a\uFFFD\uFFFD");
}

} // namespace
} // namespace quorvel

/*
 * Tests the conversions of config_property, which keeps its value as text: the setters format into
 * it and the as_ methods parse it at each call. Parsing has no way to fail. It takes the longest
 * usable beginning of the text and gives zero or false when there is none, so a damaged setting
 * reads as a default. Formatting is compared with the C library's own output, since saved files
 * depend on the exact characters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/config_property.h"

namespace quorvel {
namespace {

std::wstring printed(const char* format, double number)
{
    // The longest %f output of a finite double has a sign, 309 digits, a point and six decimals,
    // 317 characters in all, so 400 are enough. Widening character by character works because the
    // output is plain ASCII.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, number);
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

TEST(config_property, a_new_property_is_empty)
{
    config_property p;
    EXPECT_EQ(p.value, L"");
    EXPECT_EQ(p.as_int(), 0);
    EXPECT_EQ(p.as_float(), 0.0f);
    EXPECT_FALSE(p.as_bool());
}

TEST(config_property, set_int_prints_like_percent_d)
{
    struct { std::int32_t number; std::wstring text; } cases[] = {
        {-5, L"-5"}, {0, L"0"}, {42, L"42"},
        {std::numeric_limits<std::int32_t>::min(), L"-2147483648"},
        {std::numeric_limits<std::int32_t>::max(), L"2147483647"},
    };
    for (const auto& c : cases) {
        config_property p;
        p.set_int(c.number);
        EXPECT_EQ(p.value, c.text);
        EXPECT_EQ(p.as_int(), c.number);
    }
}

TEST(config_property, as_int_reads_like_wtoi)
{
    // Leading blanks are skipped, then come an optional sign and decimal digits up to the first
    // other character: 3.9 gives 3, and a blank after the sign gives 0. Leading zeros do not mean
    // octal, and numbers out of range stop at the nearest limit instead of wrapping round.
    struct { std::wstring text; std::int32_t number; } cases[] = {
        {L"12px", 12}, {L"px", 0}, {L"  -7", -7}, {L"+3", 3}, {L"", 0}, {L"\t\n 42", 42},
        {L"3.9", 3}, {L"- 3", 0}, {L"007", 7},
        {L"99999999999", std::numeric_limits<std::int32_t>::max()},
        {L"-99999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        config_property p(c.text);
        EXPECT_EQ(p.as_int(), c.number) << c.text;
    }
}

TEST(config_property, set_float_prints_like_percent_f_of_the_float)
{
    // Six decimals are all that is kept: a third becomes 0.333333 and 1e-7 becomes 0.000000.
    // Widening to double is exact, so it does not change the digits.
    const float cases[] = {0.5f, -1.25f, 0.1f, 1.0f / 3.0f, 1e10f, 0.0f, 123.456f, 1e-7f};
    for (float number : cases) {
        config_property p;
        p.set_float(number);
        EXPECT_EQ(p.value, printed("%f", static_cast<double>(number))) << number;
    }
    config_property half;
    half.set_float(0.5f);
    EXPECT_EQ(half.value, L"0.500000");
    config_property endless;
    endless.set_float(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(endless.value, L"-inf");
    EXPECT_EQ(endless.as_float(), -std::numeric_limits<float>::infinity());
}

TEST(config_property, as_float_reads_like_wtof)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // An exponent without digits is ignored, so 1e gives 1. Hexadecimal is not read: 0x10 stops at
    // the x and gives 0, where the standard wcstof would give 16. A comma ends the number whatever
    // the locale. 1e39 would fit a double but passes the largest float, about 3.4e38, and so
    // becomes infinity.
    struct { std::wstring text; float number; } cases[] = {
        {L"0.5", 0.5f}, {L"1e3", 1000.0f}, {L"-2.5E-1", -0.25f}, {L"  .5x", 0.5f},
        {L"abc", 0.0f}, {L"", 0.0f}, {L"1e", 1.0f}, {L"5.", 5.0f}, {L"+7.25", 7.25f},
        {L"0.100000", 0.1f}, {L"1e400", infinity}, {L"-1e400", -infinity}, {L"1e-400", 0.0f},
        {L"0x10", 0.0f}, {L".", 0.0f}, {L"3,5", 3.0f}, {L"1e39", infinity},
        // What set_float writes for infinity reads back as it.
        {L"inf", infinity}, {L"-INF", -infinity}, {L" Infinity", infinity}, {L"in", 0.0f},
    };
    for (const auto& c : cases) {
        config_property p(c.text);
        EXPECT_EQ(p.as_float(), c.number) << c.text;
    }
}

TEST(config_property, as_bool_is_true_only_for_true_or_one)
{
    // The whole text must match, with case ignored for the word only: blanks are not trimmed, and
    // other numbers such as 2 or 11 are false.
    struct { std::wstring text; bool truth; } cases[] = {
        {L"TRUE", true}, {L"True", true}, {L"true", true}, {L"tRuE", true}, {L"1", true},
        {L"yes", false}, {L"", false}, {L" true", false}, {L"true ", false}, {L"0", false},
        {L"false", false}, {L"11", false}, {L"2", false}, {L"truth", false},
    };
    for (const auto& c : cases) {
        config_property p(c.text);
        EXPECT_EQ(p.as_bool(), c.truth) << c.text;
    }
}

TEST(config_property, set_bool_and_set_string)
{
    config_property p;
    p.set_bool(true);
    EXPECT_EQ(p.value, L"true");
    p.set_bool(false);
    EXPECT_EQ(p.value, L"false");
    // The text is stored as given, with its outer blanks.
    p.set_string(L" keep \u00E9 as is ");
    EXPECT_EQ(p.as_string(), L" keep \u00E9 as is ");
}

} // namespace
} // namespace quorvel

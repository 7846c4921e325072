/*
 * Converts a property's text to and from numbers and booleans, with digits and decimal point
 * independent of the locale. Setters replace the text, and getters parse it afresh on each call,
 * giving a fallback instead of reporting an error. A float is read in stages: space and sign are
 * taken off, "inf" is recognised, the numeric prefix is cut out and std::from_chars converts it,
 * with a separate step deciding between infinity and zero when the number does not fit a double.
 */
#include "foundation/config_property.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>

namespace quorvel {

namespace {

// Returns the text's size when it is blank or empty, so callers compare the result with the size
// before indexing.
std::size_t skip_space(const std::wstring& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    return at;
}

// Accepts ASCII digits only, so narrowing one to char loses nothing and subtracting L'0' gives 0
// to 9.
bool is_digit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The longest prefix at `at` that looks like a decimal or exponent number,
// narrowed to ASCII for std::from_chars (which never looks at the locale).
std::string number_prefix(const std::wstring& text, std::size_t at)
{
    std::string digits;
    bool any_digit = false;
    while (at < text.size() && is_digit(text[at])) {
        digits += static_cast<char>(text[at++]);
        any_digit = true;
    }
    if (at < text.size() && text[at] == L'.') {
        digits += '.';
        ++at;
        while (at < text.size() && is_digit(text[at])) {
            digits += static_cast<char>(text[at++]);
            any_digit = true;
        }
    }
    // "5." and ".5" both pass, but a lone "." has no digit and counts as no number.
    if (!any_digit)
        return std::string();
    // The exponent is gathered apart and added only if a digit follows, so "2e+" yields "2". It is
    // stored with a small e, the letter out_of_range_value searches for.
    if (at < text.size() && (text[at] == L'e' || text[at] == L'E')) {
        std::size_t e = at + 1;
        std::string exponent = "e";
        if (e < text.size() && (text[e] == L'+' || text[e] == L'-'))
            exponent += static_cast<char>(text[e++]);
        if (e < text.size() && is_digit(text[e])) {
            while (e < text.size() && is_digit(text[e]))
                exponent += static_cast<char>(text[e++]);
            digits += exponent;
        }
    }
    return digits;
}

// from_chars leaves the value alone when it is out of range; decide between
// overflow and underflow from the position of the first significant digit.
double out_of_range_value(const std::string& digits)
{
    std::size_t point = digits.find('.');
    std::size_t e = digits.find('e');
    std::string mantissa = digits.substr(0, e);
    if (point == std::string::npos)
        point = mantissa.size();
    std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return 0.0;
    // Places the first significant digit relative to the point: "123" gives 3 and "0.001" gives
    // -2, so the value is 0.123 or 0.1 times ten to that power.
    long long magnitude = first < point ? static_cast<long long>(point - first)
                                        : -static_cast<long long>(first - point - 1);
    long long exponent = 0;
    if (e != std::string::npos) {
        // Saturate: only the sign of the total matters here.
        const char* p = digits.c_str() + e + 1;
        bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        for (; *p; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    // "1e400" totals 1 + 400 and becomes infinity; "1e-400" totals 1 - 400 and becomes zero.
    return magnitude + exponent > 0 ? HUGE_VAL : 0.0;
}

} // namespace

void config_property::set_int(std::int32_t number)
{
    value = std::to_wstring(number);
}

void config_property::set_float(float number)
{
    // "%f" of the float widened to double, but independent of the locale.
    char buffer[400];
    // The largest float has 39 digits before the point, so sign, point and six decimals make 47
    // characters at most. to_chars writes no terminator, hence the end pointer in the assignment.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(number),
                                std::chars_format::fixed, 6);
    value.assign(buffer, result.ptr);
}

void config_property::set_bool(bool truth)
{
    value = truth ? L"true" : L"false";
}

void config_property::set_string(const std::wstring& text)
{
    value = text;
}

std::int32_t config_property::as_int() const
{
    std::size_t at = skip_space(value);
    bool negative = false;
    if (at < value.size() && (value[at] == L'+' || value[at] == L'-'))
        negative = value[at++] == L'-';
    long long number = 0;
    // One past the largest int, so that "-2147483648" survives while "2147483648" is cut to
    // 2147483647 below. Clamping after each digit also keeps a long row of digits from overflowing
    // the long long.
    const long long limit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; at < value.size() && is_digit(value[at]); ++at)
        number = std::min(number * 10 + (value[at] - L'0'), limit);
    if (negative)
        number = -number;
    if (number > std::numeric_limits<std::int32_t>::max())
        number = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number);
}

float config_property::as_float() const
{
    std::size_t at = skip_space(value);
    bool negative = false;
    if (at < value.size() && (value[at] == L'+' || value[at] == L'-'))
        negative = value[at++] == L'-';
    // What set_float writes for a number beyond a float's range, read back as it.
    static const wchar_t infinity[] = L"inf";
    bool named_infinity = value.size() - at >= 3;
    // Setting bit 0x20 turns an ASCII capital into its small letter. Only three characters are
    // compared, so "Infinity" matches too.
    for (std::size_t i = 0; named_infinity && i < 3; ++i)
        named_infinity = (value[at + i] | 0x20) == infinity[i];
    if (named_infinity)
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // The sign is already taken off and applied at the end, as from_chars does not accept a
    // leading plus.
    std::string digits = number_prefix(value, at);
    if (digits.empty())
        return 0.0f;
    double number = 0.0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (result.ec == std::errc::result_out_of_range)
        number = out_of_range_value(digits);
    else if (result.ec != std::errc())
        number = 0.0;
    // Beyond a float's range is infinity, as _wtof gives it, without the undefined conversion.
    if (number > double(std::numeric_limits<float>::max()))
        number = HUGE_VAL;
    return static_cast<float>(negative ? -number : number);
}

bool config_property::as_bool() const
{
    if (value == L"1")
        return true;
    static const wchar_t upper[] = L"TRUE";
    // No white space is trimmed, so " true" is false; the length check also keeps the loop's index
    // inside the text.
    if (value.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        wchar_t c = value[i];
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

} // namespace quorvel

/*
 * Converts typed text to a number only when all of it is one, and lets other text pass both
 * conversion and validation unchanged.
 */
#include "panels/whole_number_property.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quorvel {

namespace {

// Optional sign, then decimal digits only.
bool is_whole_number(const std::string& text)
{
    // A lone sign has no digits after it and is rejected by the size test.
    const std::size_t digits = text[0] == '+' || text[0] == '-' ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

} // namespace

whole_number_property::whole_number_property(const wxString& label, long value) : wxIntProperty(label, wxPG_LABEL, value)
{
}

bool whole_number_property::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty()) {
        // Clearing a field that is already empty is not reported as a change.
        const bool changed = !variant.IsNull();
        variant.MakeNull();
        return changed;
    }
    const std::string plain = trimmed.utf8_string();
    wxVariant typed = trimmed;
    if (is_whole_number(plain)) {
        // strtol leaves errno alone on success, so an old ERANGE would make a good number look too
        // large.
        errno = 0;
        const long number = std::strtol(plain.c_str(), nullptr, 10);
        // Past the range of a long it stays text, refused as too large by the check.
        if (errno != ERANGE)
            typed = number;
    }
    // Types are compared as well as values. With 12 held, typing "+12" also gives the long 12 and
    // counts as no change.
    if (!variant.IsNull() && typed.GetType() == variant.GetType() && typed == variant)
        return false;
    variant = typed;
    return true;
}

bool whole_number_property::ValidateValue(wxVariant& value, wxPGValidationInfo& info) const
{
    // Neither null nor text holds a number for the stock range check to look at.
    if (value.IsNull() || value.GetType() == "string")
        return true;
    return wxIntProperty::ValidateValue(value, info);
}

} // namespace quorvel

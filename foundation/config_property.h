#pragma once
#include <cstdint>
#include <string>

namespace quorvel {

// One named value of a configuration element (an XML attribute), kept as text.
// Typed access converts on every get and set; numbers use "%d", "%f" and a full
// stop whatever the process locale says.
class config_property {
public:
    config_property() = default;
    explicit config_property(std::wstring text) : value(std::move(text)) {}
    virtual ~config_property() = default;

    void set_int(std::int32_t number);
    void set_float(float number);
    void set_bool(bool truth);                 // "true" / "false"
    void set_string(const std::wstring& text);

    std::wstring as_string() const { return value; }
    // Like _wtoi: leading white space, optional sign, digits up to the first
    // other character; 0 without digits. Out-of-range numbers are clamped.
    std::int32_t as_int() const;
    // Like _wtof: decimal or exponent notation, or "inf" (in any case) as set_float
    // writes infinity; 0 when there is no number.
    float as_float() const;
    // True for "TRUE" or "1" in any letter case, false for anything else.
    bool as_bool() const;

    std::wstring value;
};

} // namespace quorvel

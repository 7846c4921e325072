#pragma once
#include <wx/propgrid/props.h>

namespace quorvel {

// An integer row that lets any text be typed and hands what is not a whole number on
// as text, so that the sheet's check can refuse it and say why. The stock integer row
// drops a typed '.' on the way in, which turned "3.5" into 35.
class whole_number_property : public wxIntProperty {
public:
    whole_number_property(const wxString& label, long value);

    // A whole number becomes a "long", other text stays text, an empty field is null. False when the value is the one held already.
    bool StringToValue(wxVariant& variant, const wxString& text, int flags = 0) const override;
    // Numbers as the stock row checks them; text is left to the sheet's changing check.
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override;
    wxValidator* DoGetValidator() const override { return nullptr; }
};

} // namespace quorvel

#pragma once
#include <wx/propgrid/propgrid.h>

namespace quorvel {

// A property sheet that says why it refuses a value: the reason set on the changing
// event is shown in a message box over the main window (never on the frame's status
// bar, whose fields belong to the view), and the field shows the kept value again.
class property_sheet : public wxPropertyGrid {
public:
    static constexpr const char* refusal_caption = "Invalid Value";

    property_sheet(wxWindow* parent, int id, const wxSize& size);

    // The narrowest label column that shows every label whole.
    int label_width_needed();
    // Puts the column edge at `width`, never narrower than the labels need.
    void set_label_width(int width);

protected:
    bool DoOnValidationFailure(wxPGProperty* property, wxVariant& invalid) override;
    void DoShowPropertyError(wxPGProperty* property, const wxString& message) override;
    void DoHidePropertyError(wxPGProperty*) override {}
};

} // namespace quorvel

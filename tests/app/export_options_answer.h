// Answers the export options dialog as a user would: notes what it showed, sets its fields
// and presses OK, or gives another result.
#pragma once
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/mw_export_options.h"
#include "support/modal_hook.h"

namespace quorvel::testing {

// Holds the state of the fields as the dialog opened, before the answer overwrites them. OnInvoked
// fills it by position, so the member order here must match the order of the values there.
struct export_options_shown {
    int scale = 0;
    int quality = 0;
    bool quality_enabled = false;
    bool remember = false;
    wxString size;
};

class answer_export_options : public wxExpectModalBase<mw_export_options, answer_export_options> {
public:
    answer_export_options(int scale, int quality, bool remember, export_options_shown* shown = nullptr,
                          int result = wxID_OK)
        : scale_(scale), quality_(quality), remember_(remember), shown_(shown), result_(result)
    {
    }

protected:
    // Runs in place of showing the dialog, and the value returned is what the caller gets as the
    // modal result.
    int OnInvoked(mw_export_options* dialog) const override
    {
        // The fields are read before they are set below; the other way round, the snapshot would
        // hold the test's own values.
        if (shown_)
            *shown_ = export_options_shown{dialog->scale_field->GetValue(), dialog->quality_field->GetValue(),
                                           dialog->quality_field->IsEnabled(), dialog->remember_box->GetValue(),
                                           dialog->size_label->GetLabel()};
        dialog->scale_field->SetValue(scale_);
        dialog->quality_field->SetValue(quality_);
        dialog->remember_box->SetValue(remember_);
        return result_;
    }

private:
    int scale_, quality_;
    bool remember_;
    // Not owned and may be null; the caller keeps it alive until the dialog has been answered.
    export_options_shown* shown_;
    int result_;
};

} // namespace quorvel::testing

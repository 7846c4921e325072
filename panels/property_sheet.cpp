#include "panels/property_sheet.h"

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/propgrid/editors.h>
#include <wx/toplevel.h>

namespace quorvel {

property_sheet::property_sheet(wxWindow* parent, int id, const wxSize& size)
    : wxPropertyGrid(parent, id, wxPoint(0, 0), size, wxPG_DEFAULT_STYLE, "wxPropertyGrid")
{
    SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    // Whoever refuses a value (the panel's check or a row of its own) says why.
    SetValidationFailureBehavior(wxPG_VFB_BEEP | wxPG_VFB_SHOW_MESSAGE);
}

int property_sheet::label_width_needed()
{
    int widest = 0;
    // Categories span both columns; only the rows below them share the edge.
    for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
        const wxPGProperty* row = *it;
        const int width = GetTextExtent(row->GetLabel()).x + (int(row->GetDepth()) - 1) * m_subgroup_extramargin
            + 2 * wxPG_XBEFORETEXT;
        widest = std::max(widest, width);
    }
    return widest + GetMarginWidth();
}

void property_sheet::set_label_width(int width)
{
    SetSplitterPosition(std::max(width, label_width_needed()));
}

bool property_sheet::DoOnValidationFailure(wxPGProperty* property, wxVariant& invalid)
{
    const bool may_leave = wxPropertyGrid::DoOnValidationFailure(property, invalid);
    // A text field would otherwise go on showing the refused text as if it had been taken.
    if (property == GetSelection())
        if (wxWindow* editor = GetEditorControl())
            property->GetEditorClass()->UpdateControl(property, editor);
    return may_leave;
}

void property_sheet::DoShowPropertyError(wxPGProperty*, const wxString& message)
{
    if (!message.empty())
        wxMessageBox(message, refusal_caption, wxOK | wxICON_EXCLAMATION | wxCENTRE, wxGetTopLevelParent(this));
}

} // namespace quorvel

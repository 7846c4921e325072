#include "app/mw_export_options.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "imaging/area_scaled_rows.h"

namespace quorvel {

mw_export_options::mw_export_options(wxWindow* parent, std::int32_t board_width, std::int32_t board_height,
                                     bool jpeg, const export_settings& shown, bool remember_shown)
    : wxDialog(parent, wxID_ANY, "Export Options", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      board_width_(board_width), board_height_(board_height)
{
    scale_field = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                 export_settings::smallest_scale, export_settings::largest_scale, shown.scale_percent);
    quality_field = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, export_settings::lowest_quality,
                                   export_settings::highest_quality, shown.jpeg_quality);
    // Only JPEG loses detail; the other formats have nothing to set.
    quality_field->Enable(jpeg);
    remember_box = new wxCheckBox(this, wxID_ANY, "Remember these settings");
    remember_box->SetValue(remember_shown);
    size_label = new wxStaticText(this, wxID_ANY, wxEmptyString);

    auto* grid = new wxFlexGridSizer(3, 3, 8, 8);
    grid->Add(new wxStaticText(this, wxID_ANY, "Scale:"), wxSizerFlags().CentreVertical());
    grid->Add(scale_field, wxSizerFlags().Expand());
    grid->Add(new wxStaticText(this, wxID_ANY, "%"), wxSizerFlags().CentreVertical());
    grid->AddSpacer(0);
    grid->Add(size_label, wxSizerFlags().CentreVertical());
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "JPEG quality:"), wxSizerFlags().CentreVertical());
    grid->Add(quality_field, wxSizerFlags().Expand());
    grid->AddSpacer(0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, wxSizerFlags().Border(wxALL, 12));
    column->Add(remember_box, wxSizerFlags().Border(wxLEFT | wxRIGHT, 12));
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 12));

    size_label->SetLabel(size_text());
    // Room for the widest size the label will show, so the dialog never needs to grow.
    size_label->SetMinSize(size_label->GetTextExtent("000000 x 000000 pixels"));
    SetSizerAndFit(column);
    CentreOnParent();

    scale_field->Bind(wxEVT_SPINCTRL, &mw_export_options::on_scale, this);
    scale_field->Bind(wxEVT_TEXT, &mw_export_options::on_scale_text, this);
}

export_settings mw_export_options::chosen() const
{
    return export_settings{scale_field->GetValue(), quality_field->GetValue()};
}

bool mw_export_options::remember() const
{
    return remember_box->GetValue();
}

wxString mw_export_options::size_text() const
{
    const std::int32_t percent = scale_field->GetValue();
    return wxString::Format("%lld x %lld pixels", static_cast<long long>(scaled_size(board_width_, percent)),
                            static_cast<long long>(scaled_size(board_height_, percent)));
}

void mw_export_options::on_scale(wxSpinEvent&)
{
    size_label->SetLabel(size_text());
}

void mw_export_options::on_scale_text(wxCommandEvent&)
{
    size_label->SetLabel(size_text());
}

} // namespace quorvel

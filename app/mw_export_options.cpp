/*
 * Builds the dialog that asks for an export's scale and JPEG settings, and works out the sizes it
 * shows for them. The controls themselves hold the state: chosen and remember read them on demand,
 * so nothing has to be copied back when the dialog closes. A change of scale, by arrow or by
 * typing, runs show_sizes, which sets both labels from the scale field and the board's fixed size
 * and resolution.
 */
#include "app/mw_export_options.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "board/export_file.h"
#include "board/print_size.h"
#include "imaging/area_scaled_rows.h"
#include "imaging/print_resolution.h"

namespace quorvel {

mw_export_options::mw_export_options(wxWindow* parent, std::int32_t board_width, std::int32_t board_height,
                                     bool jpeg, const export_settings& shown, bool remember_shown,
                                     std::int32_t board_dpi, bool pdf)
    : wxDialog(parent, wxID_ANY, "Export Options", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      jpeg_(jpeg), pdf_(pdf), board_dpi_(board_dpi), board_width_(board_width), board_height_(board_height)
{
    scale_field = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                 export_settings::smallest_scale, export_settings::largest_scale, shown.scale_percent);
    quality_field = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, export_settings::lowest_quality,
                                   export_settings::highest_quality, shown.jpeg_quality);
    pdf_jpeg_box = new wxCheckBox(this, wxID_ANY, "Embed the board in the PDF as JPEG");
    // The box and the quality field keep the values passed in even while disabled, so chosen gives
    // them back unchanged and an export to another format does not lose them.
    pdf_jpeg_box->SetValue(shown.pdf_as_jpeg);
    pdf_jpeg_box->Enable(pdf);
    // Only JPEG loses detail; the other formats have nothing to set.
    quality_field->Enable(jpeg || (pdf && shown.pdf_as_jpeg));
    remember_box = new wxCheckBox(this, wxID_ANY, "Remember these settings");
    remember_box->SetValue(remember_shown);
    size_label = new wxStaticText(this, wxID_ANY, wxEmptyString);
    print_label = new wxStaticText(this, wxID_ANY, wxEmptyString);

    auto* grid = new wxFlexGridSizer(3, 3, 8, 8);
    grid->Add(new wxStaticText(this, wxID_ANY, "Scale:"), wxSizerFlags().CentreVertical());
    grid->Add(scale_field, wxSizerFlags().Expand());
    grid->Add(new wxStaticText(this, wxID_ANY, "%"), wxSizerFlags().CentreVertical());
    // The zero spacers fill the cells on both sides of the label, so it lands in the middle
    // column, under the scale field.
    grid->AddSpacer(0);
    grid->Add(size_label, wxSizerFlags().CentreVertical());
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "JPEG quality:"), wxSizerFlags().CentreVertical());
    grid->Add(quality_field, wxSizerFlags().Expand());
    grid->AddSpacer(0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, wxSizerFlags().Border(wxALL, 12));
    column->Add(print_label, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    column->Add(pdf_jpeg_box, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    column->Add(remember_box, wxSizerFlags().Border(wxLEFT | wxRIGHT, 12));
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 12));

    show_sizes();
    // Room for the widest sizes the labels will show, so the dialog never needs to grow.
    size_label->SetMinSize(size_label->GetTextExtent("000000 x 000000 pixels"));
    print_label->SetMinSize(print_label->GetTextExtent("Print: 00000.0 x 00000.0 cm, 00000.00 x 00000.00 in at 00000.00 dpi"));
    SetSizerAndFit(column);
    CentreOnParent();

    // The arrows report through the spin event and typing through the text event, so both are
    // bound to keep the sizes current.
    scale_field->Bind(wxEVT_SPINCTRL, &mw_export_options::on_scale, this);
    scale_field->Bind(wxEVT_TEXT, &mw_export_options::on_scale_text, this);
    // The box can be clicked only for a PDF, so here the quality depends on the box alone.
    pdf_jpeg_box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { quality_field->Enable(pdf_jpeg_box->GetValue()); });
}

export_settings mw_export_options::chosen() const
{
    return export_settings{scale_field->GetValue(), quality_field->GetValue(), pdf_jpeg_box->GetValue()};
}

bool mw_export_options::remember() const
{
    return remember_box->GetValue();
}

wxString mw_export_options::size_text() const
{
    const std::int32_t percent = scale_field->GetValue();
    // The casts match %lld on each platform, since std::int64_t is long on some and long long on
    // others.
    return wxString::Format("%lld x %lld pixels", static_cast<long long>(scaled_size(board_width_, percent)),
                            static_cast<long long>(scaled_size(board_height_, percent)));
}

wxString mw_export_options::print_text() const
{
    const std::int32_t percent = scale_field->GetValue();
    // Pictures of a board without a resolution say 72 dots per inch, a PDF's page takes 300.
    const double board_dpi = board_dpi_ > 0 ? board_dpi_ : pdf_ ? pdf_default_dpi : print_resolution::unset_dpi;
    // With a known resolution, scaling changes the pixels but not the paper size: 3000 pixels at
    // 300 dpi print 10 inches wide, and at 50 percent 1500 pixels at 150 dpi still do. A picture
    // without a resolution stays at 72 dpi, so its print size halves with its pixels. A PDF
    // without one starts from 300, so 50 percent shows 150 dpi on an unchanged page.
    const double dpi = board_dpi_ > 0 || pdf_ ? board_dpi * percent / 100.0 : board_dpi;
    const std::int64_t width = scaled_size(board_width_, percent), height = scaled_size(board_height_, percent);
    // A PDF's page is the board's print size; a picture's follows its own pixels.
    const std::wstring size = pdf_ ? print_size_text(board_width_, board_height_, board_dpi)
                                   : print_size_text(std::int32_t(width), std::int32_t(height), dpi);
    return L"Print: " + size + L" at " + dpi_text(dpi) + L" dpi";
}

void mw_export_options::show_sizes()
{
    size_label->SetLabel(size_text());
    print_label->SetLabel(print_text());
}

void mw_export_options::on_scale(wxSpinEvent&)
{
    show_sizes();
}

void mw_export_options::on_scale_text(wxCommandEvent&)
{
    show_sizes();
}

} // namespace quorvel

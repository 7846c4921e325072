/*
 * Builds and shows a modal box of fixed texts. show_about_box makes the dialog, and its
 * constructor stacks the texts in one column above an OK button. Three of the texts come from
 * static functions, which can be called without a window.
 */
#include "app/about_box.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#ifndef MW_VERSION
#error "MW_VERSION comes from the project version in CMake"
#endif

namespace quorvel {

mw_about_box::mw_about_box(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Moodwall", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* title = new wxStaticText(this, wxID_ANY, heading());
    title->SetFont(title->GetFont().Larger().Larger().Bold());
    column->Add(title, wxSizerFlags().Centre().Border(wxALL, 12));
    column->Add(new wxStaticText(this, wxID_ANY, "A picture board of photographs and captions."),
                wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, 12));
    column->Add(new wxStaticText(this, wxID_ANY, free_software_line()),
                wxSizerFlags().Centre().Border(wxALL, 12));
    column->Add(new wxStaticText(this, wxID_ANY, font_credits()),
                wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    column->Add(CreateStdDialogButtonSizer(wxOK), wxSizerFlags().Expand().Border(wxALL, 12));

    // Comes after the last Add: the fit measures what the column holds, and centring needs the
    // final size.
    SetSizerAndFit(column);
    CentreOnParent();
}

wxString mw_about_box::heading()
{
    // One side has to be a wxString already: MW_VERSION is a string literal, and two literals
    // cannot be joined with +.
    return wxString("Moodwall ") + MW_VERSION;
}

wxString mw_about_box::free_software_line()
{
    return "Moodwall is free software: use it, copy it and pass it on at no cost.";
}

// FromUTF8 fixes how the bytes are read; a plain conversion would follow the locale, and the
// accented letter could come out wrong.
wxString mw_about_box::font_credits()
{
    // The sources of the five baked fonts, as listed beside them in data/fonts/.
    return wxString::FromUTF8(
        "Board fonts, each baked from a free font under the SIL Open Font License 1.1:\n"
        "Angostura: Lobster by Pablo Impallari and Igino Marini\n"
        "Soul: Dancing Script by Pablo Impallari and Igino Marini\n"
        "Steel: Yanone Kaffeesatz by Jan Gerner, Huerta Tipogr\u00e1fica and Cyreal\n"
        "Venus: League Spartan Bold by Micah Rich, Caroline Hadilaksono and Tyler Finck\n"
        "VSerif: Vollkorn by Friedrich Althausen");
}

void show_about_box(wxWindow* parent)
{
    // ShowModal returns only once the box is closed, so a local object lives long enough.
    mw_about_box box(parent);
    box.ShowModal();
}

} // namespace quorvel

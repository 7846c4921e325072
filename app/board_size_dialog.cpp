#include "app/board_size_dialog.h"

#include <climits>
#include <cwchar>

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/message_boxes.h"

namespace quorvel {

namespace {

constexpr int field_length = 4;
constexpr int smallest_picker_width = 100;
constexpr int smallest_picker_height = 28;

wxTextCtrl* make_size_field(wxWindow* parent)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
    field->SetMaxLength(field_length);
    return field;
}

// A key that would put a character other than a digit into a size field.
bool types_a_non_digit(const wxKeyEvent& event)
{
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE)
        return false;
    // Shortcuts (copy, paste, select all) are not typing.
    if (event.HasAnyModifiers() && event.GetModifiers() != wxMOD_SHIFT)
        return false;
    return typed < '0' || typed > '9';
}

wxStaticText* make_label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

bool in_range(int size)
{
    return size >= board_size_dialog::smallest_size && size <= board_size_dialog::largest_size;
}

// The line after an "Invalid Size" message that says what would do.
wxString allowed_range(const char* side)
{
    return wxString::Format("\nThe %s must be from %d to %d pixels.", side, board_size_dialog::smallest_size,
                            board_size_dialog::largest_size);
}

} // namespace

wxBEGIN_EVENT_TABLE(board_size_dialog, wxDialog)
    EVT_BUTTON(wxID_ANY, board_size_dialog::on_button)
    EVT_CLOSE(board_size_dialog::on_close)
wxEND_EVENT_TABLE()

board_size_dialog::board_size_dialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    auto* main_sizer = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(3, 2, 9, 25);
    grid->AddGrowableCol(1);
    width_field = make_size_field(this);
    height_field = make_size_field(this);
    colour_picker = new wxColourPickerCtrl(this, wxID_ANY, wxColour(200, 200, 200), wxDefaultPosition,
                                           wxDefaultSize, wxCLRP_DEFAULT_STYLE, wxDefaultValidator,
                                           "colourpicker");
    // A button any smaller hides its colour swatch.
    wxSize picker_size(smallest_picker_width, smallest_picker_height);
    picker_size.IncTo(colour_picker->GetBestSize());
    colour_picker->SetMinSize(picker_size);
    grid->Add(make_label(this, "Image Width:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(width_field, 0, wxEXPAND);
    grid->Add(make_label(this, "Image Height:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(height_field, 0, wxEXPAND);
    grid->Add(make_label(this, "Background Color:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(colour_picker, 0, wxEXPAND);
    main_sizer->Add(grid, 1, wxEXPAND | wxALL, 15);
    // Said when a typed character is refused; its room is kept, so the dialog never changes size.
    refusal_line = new wxStaticText(this, wxID_ANY, typing_refusal(), wxDefaultPosition, wxDefaultSize,
                                    wxST_NO_AUTORESIZE, "refusal");
    refusal_line->SetMinSize(refusal_line->GetBestSize());
    main_sizer->Add(refusal_line, 0, wxLEFT | wxRIGHT, 15);
    for (wxTextCtrl* field : {width_field, height_field})
        field->Bind(wxEVT_CHAR, &board_size_dialog::on_field_char, this);

    // Our own id for OK, so the dialog's built-in OK handling never runs;
    // Cancel keeps the stock id so that Escape presses it.
    ok_button = new wxButton(this, wxID_ANY, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "button");
    cancel_button = new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button");
    ok_button->SetDefault();
    // Alignment along a box's own direction is meaningless (and asserted on by
    // wx): the buttons sit right because the row itself is aligned right.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok_button, 0, wxALL, 2);
    buttons->Add(cancel_button, 0, wxALL, 2);
    main_sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 15);

    // The sizers give the size the theme's controls need.
    SetSizerAndFit(main_sizer);
    refusal_line->SetLabel(wxEmptyString);
    CentreOnParent();
}

wxString board_size_dialog::typing_refusal()
{
    return wxString::Format("A size is a whole number of pixels from %d to %d: only digits can be typed.",
                            smallest_size, largest_size);
}

void board_size_dialog::on_field_char(wxKeyEvent& event)
{
    if (!types_a_non_digit(event)) {
        refusal_line->SetLabel(wxEmptyString);
        event.Skip();
        return;
    }
    refusal_line->SetLabel(typing_refusal());
    wxBell();
}

int board_size_dialog::ShowModal()
{
    refusal_line->SetLabel(wxEmptyString);
    // Made once with the frame: the frame may have moved since.
    CentreOnParent();
    return wxDialog::ShowModal();
}

int board_size_dialog::leading_integer(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const long value = std::wcstol(wide.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void board_size_dialog::show_values(int shown_width, int shown_height, std::uint32_t shown_colour)
{
    width_field->ChangeValue(wxString::Format("%d", shown_width));
    height_field->ChangeValue(wxString::Format("%d", shown_height));
    colour_picker->SetColour(wxColour((shown_colour >> 16) & 0xFF, (shown_colour >> 8) & 0xFF,
                                      shown_colour & 0xFF, 255));
}

void board_size_dialog::on_button(wxCommandEvent& event)
{
    // Told apart by origin: the picker's own button sends clicks too.
    if (event.GetEventObject() == ok_button)
        accept();
    else if (event.GetEventObject() == cancel_button)
        dismiss();
}

void board_size_dialog::on_close(wxCloseEvent&)
{
    dismiss();
}

void board_size_dialog::accept()
{
    const int new_width = leading_integer(width_field->GetValue());
    const int new_height = leading_integer(height_field->GetValue());
    // Width first, so only one message is shown at a time.
    if (!in_range(new_width)) {
        show_error_box(this, "Invalid Size",
                       "The width you've specified is not in the allowed range." + allowed_range("width"));
        return;
    }
    if (!in_range(new_height)) {
        show_error_box(this, "Invalid Size",
                       "The height you've specified is not in the allowed range." + allowed_range("height"));
        return;
    }
    width = new_width;
    height = new_height;
    const wxColour picked = colour_picker->GetColour();
    colour = 0xFF000000u | (std::uint32_t(picked.Red()) << 16) | (std::uint32_t(picked.Green()) << 8) |
             std::uint32_t(picked.Blue());
    if (IsModal())
        EndModal(1);
}

void board_size_dialog::dismiss()
{
    // The colour stays: it only ever changes on OK.
    width = 0;
    height = 0;
    if (IsModal())
        EndModal(0);
    else
        Hide();
}

} // namespace quorvel

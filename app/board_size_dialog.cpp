/*
 * Lets the user choose a board's pixel size, print resolution and background colour. The two size
 * fields are the one source of the size: a preset only writes numbers into them, and both the
 * print line and accept read them back through leading_integer. Program code fills the fields with
 * ChangeValue, which sends no text event, so only the user's own edits turn the preset back to
 * Custom. The public results are written when the dialog ends, by accept or dismiss, and are to be
 * read after ShowModal returns.
 */
#include "app/board_size_dialog.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/message_boxes.h"
#include "board/print_size.h"
#include "board/size_presets.h"

namespace quorvel {

namespace {

// Enough for the largest size, 16384, which has five digits.
constexpr int field_length = 5;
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
    // Arrows and function keys have no character (WXK_NONE); Backspace, Tab and Enter lie below
    // the space and Delete is tested by name. All of these must pass, or the field could not be
    // edited or left by keyboard.
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE)
        return false;
    // Shortcuts (copy, paste, select all) are not typing.
    if (event.HasAnyModifiers() && event.GetModifiers() != wxMOD_SHIFT)
        return false;
    // Shift alone still counts as typing, so a capital letter or a shifted symbol ends up here and
    // is refused.
    return typed < '0' || typed > '9';
}

wxStaticText* make_label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

// Both ends are allowed: 64 and 16384 pass, 63 and 16385 do not.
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

// wxID_ANY catches the clicks of every button in the dialog, so on_button has to sort them by the
// object that sent them.
wxBEGIN_EVENT_TABLE(board_size_dialog, wxDialog)
    EVT_BUTTON(wxID_ANY, board_size_dialog::on_button)
    EVT_CLOSE(board_size_dialog::on_close)
wxEND_EVENT_TABLE()

board_size_dialog::board_size_dialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    auto* main_sizer = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(5, 2, 9, 25);
    grid->AddGrowableCol(1);
    // "Custom" takes entry 0, which puts preset n of size_presets() at entry n + 1; on_preset
    // relies on this shift.
    preset_choice = new wxChoice(this, wxID_ANY);
    preset_choice->Append("Custom");
    for (const size_preset& preset : size_presets())
        preset_choice->Append(preset_label(preset));
    preset_choice->SetSelection(0);
    orientation_choice = new wxChoice(this, wxID_ANY);
    orientation_choice->Append("Portrait");
    orientation_choice->Append("Landscape");
    orientation_choice->SetSelection(0);
    // The entry's text is the only place its number is kept: chosen_dpi reads it back from the
    // label, so the "%d dpi" form must stay the same here, there and in choose_dpi.
    resolution_choice = new wxChoice(this, wxID_ANY);
    resolution_choice->Append("None");
    for (const std::int32_t each : paper_resolutions())
        resolution_choice->Append(wxString::Format("%d dpi", each));
    resolution_choice->SetSelection(0);
    auto* paper = new wxBoxSizer(wxHORIZONTAL);
    paper->Add(orientation_choice, 1, wxRIGHT, 8);
    paper->Add(resolution_choice, 1);
    grid->Add(make_label(this, "Size:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(preset_choice, 0, wxEXPAND);
    grid->Add(make_label(this, "Paper:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(paper, 0, wxEXPAND);
    width_field = make_size_field(this);
    height_field = make_size_field(this);
    colour_picker = new wxColourPickerCtrl(this, wxID_ANY, wxColour(200, 200, 200), wxDefaultPosition,
                                           wxDefaultSize, wxCLRP_DEFAULT_STYLE, wxDefaultValidator,
                                           "colourpicker");
    // A button any smaller hides its colour swatch.
    wxSize picker_size(smallest_picker_width, smallest_picker_height);
    // IncTo only ever enlarges, so a theme that needs more room than 100 x 28 gets it.
    picker_size.IncTo(colour_picker->GetBestSize());
    colour_picker->SetMinSize(picker_size);
    grid->Add(make_label(this, "Image Width:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(width_field, 0, wxEXPAND);
    grid->Add(make_label(this, "Image Height:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(height_field, 0, wxEXPAND);
    grid->Add(make_label(this, "Background Color:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(colour_picker, 0, wxEXPAND);
    main_sizer->Add(grid, 1, wxEXPAND | wxALL, 15);
    print_line = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE, "print");
    // Reserves the width of a long sample, since the line is empty when the dialog is fitted and
    // does not resize itself later.
    print_line->SetMinSize(print_line->GetTextExtent("Print: 0000.0 x 0000.0 cm, 0000.00 x 0000.00 in at 00000 dpi"));
    main_sizer->Add(print_line, 0, wxLEFT | wxRIGHT | wxBOTTOM, 15);
    warning_line = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxST_NO_AUTORESIZE, "warning");
    // The sample number is that of the largest board: 16384 x 16384 = 268,435,456 pixels, shown as
    // 268.4.
    warning_line->SetMinSize(warning_line->GetTextExtent(
        "268.4 megapixels: above 100, a board is slow to show and export."));
    main_sizer->Add(warning_line, 0, wxLEFT | wxRIGHT | wxBOTTOM, 15);
    // Said when a typed character is refused; its room is kept, so the dialog never changes size.
    refusal_line = new wxStaticText(this, wxID_ANY, typing_refusal(), wxDefaultPosition, wxDefaultSize,
                                    wxST_NO_AUTORESIZE, "refusal");
    // Measured while the full text is still in place; the label is emptied only after the fit
    // below.
    refusal_line->SetMinSize(refusal_line->GetBestSize());
    main_sizer->Add(refusal_line, 0, wxLEFT | wxRIGHT, 15);
    for (wxTextCtrl* field : {width_field, height_field}) {
        // The character event comes before the field changes, so a key can still be refused; the
        // text event comes after, when the new size can be read.
        field->Bind(wxEVT_CHAR, &board_size_dialog::on_field_char, this);
        field->Bind(wxEVT_TEXT, &board_size_dialog::on_size_typed, this);
    }
    for (wxChoice* choice : {preset_choice, orientation_choice, resolution_choice})
        choice->Bind(wxEVT_CHOICE, &board_size_dialog::on_preset, this);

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
    // Must follow SetSizerAndFit, and the minimum size set above keeps the room for the text.
    refusal_line->SetLabel(wxEmptyString);
    CentreOnParent();
}

wxString board_size_dialog::typing_refusal()
{
    return wxString::Format("A size is a whole number of pixels from %d to %d: only digits can be typed.",
                            smallest_size, largest_size);
}

// A key reaches the text field only through Skip, so leaving it out is what refuses the character.
// Pasted text is not looked at here; leading_integer and accept deal with whatever the field then
// holds.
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
    // The same dialog can be shown again, and a refusal from the last time would still stand here.
    refusal_line->SetLabel(wxEmptyString);
    // Made once with the frame: the frame may have moved since.
    CentreOnParent();
    return wxDialog::ShowModal();
}

int board_size_dialog::leading_integer(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    // Leading spaces and a sign are taken, and reading stops at the first other character: "640px"
    // gives 640, "-5" gives -5, and "px" or an empty field gives 0.
    const long value = std::wcstol(wide.c_str(), nullptr, 10);
    // long can be wider than int, and a bare cast could turn a huge number into a small one that
    // passes the range check.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// None of these setters sends an event, so no handler runs and the print line has to be refreshed
// by hand, last, once the sizes and the resolution are in place.
void board_size_dialog::show_values(int shown_width, int shown_height, std::uint32_t shown_colour, int shown_dpi)
{
    width_field->ChangeValue(wxString::Format("%d", shown_width));
    height_field->ChangeValue(wxString::Format("%d", shown_height));
    // The top byte is dropped and the picker gets an opaque colour: 0xFFC8C8C8 becomes 200, 200,
    // 200.
    colour_picker->SetColour(wxColour((shown_colour >> 16) & 0xFF, (shown_colour >> 8) & 0xFF,
                                      shown_colour & 0xFF, 255));
    preset_choice->SetSelection(0);
    choose_dpi(shown_dpi);
    show_print_size();
}

int board_size_dialog::chosen_dpi() const
{
    // Covers both "None" at entry 0 and no selection at all, which wx reports as -1.
    const int index = resolution_choice->GetSelection();
    if (index <= 0)
        return 0;
    long value = 0;
    // "300 dpi" is cut at the first space and "300" is read as a number.
    resolution_choice->GetString(unsigned(index)).BeforeFirst(' ').ToLong(&value);
    return int(value);
}

// An added resolution stays in the list, and FindString finds it the next time, so the same value
// is not added twice.
void board_size_dialog::choose_dpi(int wanted)
{
    if (wanted <= 0) {
        resolution_choice->SetSelection(0);
        return;
    }
    const wxString text = wxString::Format("%d dpi", wanted);
    int index = resolution_choice->FindString(text);
    // A board's own resolution from its file, offered beside the usual ones.
    if (index == wxNOT_FOUND)
        index = resolution_choice->Append(text);
    resolution_choice->SetSelection(index);
}

// Serves all three choices, so a change of orientation or resolution also works out the chosen
// preset's pixels again. With "Custom" the fields are left alone and only the lines below them are
// refreshed.
void board_size_dialog::on_preset(wxCommandEvent&)
{
    const int index = preset_choice->GetSelection();
    if (index > 0) {
        const size_preset& preset = size_presets()[std::size_t(index - 1)];
        // This also holds when the user picks "None" while a paper preset is chosen: the
        // resolution goes back to 300.
        if (preset.type == size_preset::kind::paper && chosen_dpi() == 0)
            choose_dpi(300);  // paper needs a resolution to be pixels
        // Entry 1 is "Landscape". The resolution is asked for again because the line above may
        // just have set it.
        const preset_size size = preset_pixels(preset, orientation_choice->GetSelection() == 1, chosen_dpi());
        width_field->ChangeValue(wxString::Format("%d", size.width));
        height_field->ChangeValue(wxString::Format("%d", size.height));
    }
    show_print_size();
}

// Runs for edits by the user only, pasting and deleting included, because ChangeValue sends no
// text event.
void board_size_dialog::on_size_typed(wxCommandEvent&)
{
    // A size typed by hand is no longer the preset's.
    preset_choice->SetSelection(0);
    show_print_size();
}

void board_size_dialog::show_print_size()
{
    const int shown_width = leading_integer(width_field->GetValue());
    const int shown_height = leading_integer(height_field->GetValue());
    const int shown_dpi = chosen_dpi();
    // A physical size needs a resolution and two positive sides; an empty field counts as 0 and
    // gives the other text.
    if (shown_dpi > 0 && shown_width > 0 && shown_height > 0)
        print_line->SetLabel("Print: " + print_size_text(shown_width, shown_height, shown_dpi)
                             + wxString::Format(" at %d dpi", shown_dpi));
    else
        print_line->SetLabel("Print: no resolution");
    // Negative sides count as 0, or two of them would multiply to a positive area. The product
    // needs 64 bits: 99999 x 99999 is already 9,999,800,001.
    const std::int64_t pixels = std::int64_t(std::max(shown_width, 0)) * std::int64_t(std::max(shown_height, 0));
    // Exactly 100 million pixels, such as 10000 x 10000, gives no warning; 12000 x 9000 gives
    // "108.0 megapixels".
    if (pixels > warned_pixels)
        warning_line->SetLabel(wxString::Format("%.1f megapixels: above 100, a board is slow to show and export.",
                                                double(pixels) / 1e6));
    else
        warning_line->SetLabel(wxEmptyString);
}

// The event is not skipped, so wx's own handling of Cancel does not run after dismiss.
void board_size_dialog::on_button(wxCommandEvent& event)
{
    // Told apart by origin: the picker's own button sends clicks too.
    if (event.GetEventObject() == ok_button)
        accept();
    else if (event.GetEventObject() == cancel_button)
        dismiss();
}

// Also not skipped: the dialog is ended or hidden but not destroyed, and can be shown again.
void board_size_dialog::on_close(wxCloseEvent&)
{
    dismiss();
}

// Nothing is stored until both sides have passed, so a refused size leaves the old results as they
// were and the dialog open. An empty field reads as 0 and is refused as too small.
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
    dpi = chosen_dpi();
    const wxColour picked = colour_picker->GetColour();
    // Packs the colour as 0xAARRGGBB with full alpha: 200, 200, 200 gives 0xFFC8C8C8.
    colour = 0xFF000000u | (std::uint32_t(picked.Red()) << 16) | (std::uint32_t(picked.Green()) << 8) |
             std::uint32_t(picked.Blue());
    // EndModal may only be called while the modal loop runs. The results are set before it, as the
    // caller reads them once ShowModal returns.
    if (IsModal())
        EndModal(1);
}

void board_size_dialog::dismiss()
{
    // The colour stays: it only ever changes on OK.
    width = 0;
    // The zero sizes mark a cancelled dialog besides the return value 0; dpi keeps its value, as
    // the colour does.
    height = 0;
    if (IsModal())
        EndModal(0);
    else
        Hide();
}

} // namespace quorvel

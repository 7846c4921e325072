#pragma once
#include <cstdint>

#include <wx/dialog.h>

#include "board/board_document.h"

class wxButton;
class wxColourPickerCtrl;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

namespace quorvel {

// What the two board-size dialogs share: the size fields, the background
// colour picker and the OK/Cancel handling. ShowModal returns 1 on OK with
// width, height and colour set, 0 when cancelled or closed.
class board_size_dialog : public wxDialog {
public:
    static constexpr int smallest_size = 64;
    static constexpr int largest_size = 4096;

    // Reads a field the way _wtoi does: the leading decimal integer, 0 when
    // there are no digits; values beyond int saturate.
    static int leading_integer(const wxString& text);

    // Shown centred on the parent where it is now.
    int ShowModal() override;

    int width = 0;
    int height = 0;
    std::uint32_t colour = default_background;

    wxButton* ok_button = nullptr;
    wxButton* cancel_button = nullptr;
    wxColourPickerCtrl* colour_picker = nullptr;
    wxTextCtrl* width_field = nullptr;
    wxTextCtrl* height_field = nullptr;
    // Says why a typed character was not taken; empty until one is refused.
    wxStaticText* refusal_line = nullptr;
    static wxString typing_refusal();

protected:
    board_size_dialog(wxWindow* parent, const wxString& title);

    // Replaces both fields' text by the sizes in decimal; sets the picker to
    // the red, green and blue bytes of an 0xAARRGGBB colour.
    void show_values(int shown_width, int shown_height, std::uint32_t shown_colour);

private:
    void on_button(wxCommandEvent& event);
    void on_close(wxCloseEvent& event);
    // The size fields take digits only, and say so when something else is typed.
    void on_field_char(wxKeyEvent& event);
    void accept();
    void dismiss();

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

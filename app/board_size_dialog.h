#pragma once
#include <cstdint>

#include <wx/dialog.h>

#include "board/board_document.h"

class wxButton;
class wxChoice;
class wxColourPickerCtrl;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

namespace quorvel {

// What the two board-size dialogs share: the size presets, the print
// resolution, the size fields, the background colour picker and the OK/Cancel
// handling; the print size shows below, and a warning above 100 megapixels.
// ShowModal returns 1 on OK with width, height, dpi and colour set, 0 when
// cancelled or closed.
class board_size_dialog : public wxDialog {
public:
    static constexpr int smallest_size = 64;
    // The project reader's limit.
    static constexpr int largest_size = 16384;
    // Larger boards are warned of, not refused.
    static constexpr std::int64_t warned_pixels = 100'000'000;

    // Reads a field the way _wtoi does: the leading decimal integer, 0 when
    // there are no digits; values beyond int saturate.
    static int leading_integer(const wxString& text);

    // Shown centred on the parent where it is now.
    int ShowModal() override;

    int width = 0;
    int height = 0;
    // Dots per inch, 0 for none.
    int dpi = 0;
    std::uint32_t colour = default_background;

    wxButton* ok_button = nullptr;
    wxButton* cancel_button = nullptr;
    wxColourPickerCtrl* colour_picker = nullptr;
    wxTextCtrl* width_field = nullptr;
    wxTextCtrl* height_field = nullptr;
    // "Custom", then every size preset; a paper preset is made pixels at the resolution.
    wxChoice* preset_choice = nullptr;
    wxChoice* orientation_choice = nullptr;
    // "None", then the paper resolutions (and the board's own when it is another).
    wxChoice* resolution_choice = nullptr;
    wxStaticText* print_line = nullptr;
    wxStaticText* warning_line = nullptr;
    // Says why a typed character was not taken; empty until one is refused.
    wxStaticText* refusal_line = nullptr;
    static wxString typing_refusal();

protected:
    board_size_dialog(wxWindow* parent, const wxString& title);

    // Replaces both fields' text by the sizes in decimal; sets the picker to
    // the red, green and blue bytes of an 0xAARRGGBB colour; the preset to
    // Custom and the resolution to `shown_dpi` (0 for none).
    void show_values(int shown_width, int shown_height, std::uint32_t shown_colour, int shown_dpi = 0);

private:
    void on_button(wxCommandEvent& event);
    void on_close(wxCloseEvent& event);
    // The size fields take digits only, and say so when something else is typed.
    void on_field_char(wxKeyEvent& event);
    void accept();
    void dismiss();
    void on_preset(wxCommandEvent& event);
    void on_size_typed(wxCommandEvent& event);
    // The resolution chosen now, 0 for none.
    int chosen_dpi() const;
    void choose_dpi(int wanted);
    void show_print_size();

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

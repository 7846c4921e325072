#pragma once
#include <cstdint>

#include <wx/dialog.h>

#include "board/export_settings.h"

class wxCheckBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

namespace quorvel {

// Asked after the export's file name: the picture's scale, the JPEG quality (for a JPEG file,
// or a PDF holding JPEG), for a PDF whether it holds JPEG, and whether to keep these for the
// next export; it shows the output's size in pixels and in print. ShowModal gives wxID_OK or
// wxID_CANCEL.
class mw_export_options : public wxDialog {
public:
    // `board_dpi` is the board's resolution, 0 for none.
    mw_export_options(wxWindow* parent, std::int32_t board_width, std::int32_t board_height, bool jpeg,
                      const export_settings& shown, bool remember_shown, std::int32_t board_dpi = 0,
                      bool pdf = false);

    // What the fields hold now.
    export_settings chosen() const;
    bool remember() const;
    // "1920 x 1080 pixels": the size the picture gets at the chosen scale.
    wxString size_text() const;
    // "Print: 84.1 x 118.9 cm, 33.11 x 46.81 in at 300 dpi": the file's own resolution at the
    // chosen scale; a PDF's page is the board's print size whatever the scale.
    wxString print_text() const;

    wxSpinCtrl* scale_field = nullptr;
    wxSpinCtrl* quality_field = nullptr;
    wxCheckBox* remember_box = nullptr;
    wxStaticText* size_label = nullptr;
    wxStaticText* print_label = nullptr;
    wxCheckBox* pdf_jpeg_box = nullptr;

private:
    void on_scale(wxSpinEvent& event);
    void on_scale_text(wxCommandEvent& event);
    void show_sizes();

    bool jpeg_;
    bool pdf_;
    std::int32_t board_dpi_;

    std::int32_t board_width_;
    std::int32_t board_height_;
};

} // namespace quorvel

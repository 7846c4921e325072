#pragma once
#include <cstdint>

#include <wx/dialog.h>

#include "board/export_settings.h"

class wxCheckBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

namespace quorvel {

// Asked after the export's file name: the picture's scale, the JPEG quality (only for a JPEG
// file) and whether to keep both for the next export. ShowModal gives wxID_OK or wxID_CANCEL.
class mw_export_options : public wxDialog {
public:
    mw_export_options(wxWindow* parent, std::int32_t board_width, std::int32_t board_height, bool jpeg,
                      const export_settings& shown, bool remember_shown);

    // What the fields hold now.
    export_settings chosen() const;
    bool remember() const;
    // "1920 x 1080 pixels": the size the picture gets at the chosen scale.
    wxString size_text() const;

    wxSpinCtrl* scale_field = nullptr;
    wxSpinCtrl* quality_field = nullptr;
    wxCheckBox* remember_box = nullptr;
    wxStaticText* size_label = nullptr;

private:
    void on_scale(wxSpinEvent& event);
    void on_scale_text(wxCommandEvent& event);

    std::int32_t board_width_;
    std::int32_t board_height_;
};

} // namespace quorvel

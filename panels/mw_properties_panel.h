#pragma once
#include <string>
#include <vector>

#include <wx/panel.h>

class wxStaticText;

#include "panels/property_sheet.h"

namespace quorvel {

class board_edits;
class board_fonts;
class image_block;
class text_block;

// Property sheets of the selected board items: one for pictures, one for captions, on
// top of each other; at most one is shown. With several items of one kind selected the
// sheet shows the values they share and leaves the others empty, and a change goes to
// every one of them as one step; with both kinds it says how many items are selected.
// Edits are checked before they are accepted and then go to the board's editing path.
class mw_properties_panel : public wxPanel {
public:
    static constexpr int image_sheet_id = 800;
    static constexpr int text_sheet_id = 900;

    mw_properties_panel(wxWindow* parent, board_edits& edits, const board_fonts& fonts);

    // Re-reads the selected item into the sheet and shows the sheet of its kind.
    void refresh();
    // Where the label column of both sheets ends; a width narrower than their longest
    // label is widened to it. The two sheets keep one edge: a drag in one moves both.
    int label_width() const;
    void set_label_width(int width);

    board_edits& edits;
    const board_fonts& fonts;
    property_sheet* image_sheet = nullptr;
    property_sheet* text_sheet = nullptr;

    wxPGProperty* image_file_property = nullptr;
    wxPGProperty* visible_property = nullptr;
    wxPGProperty* width_property = nullptr;
    wxPGProperty* height_property = nullptr;
    wxPGProperty* x_property = nullptr;
    wxPGProperty* y_property = nullptr;
    wxPGProperty* mask_property = nullptr;
    wxPGProperty* blend_scale_property = nullptr;
    wxPGProperty* distance_scale_property = nullptr;

    wxPGProperty* text_property = nullptr;
    wxPGProperty* font_property = nullptr;
    wxPGProperty* size_property = nullptr;
    wxPGProperty* colour_property = nullptr;
    wxPGProperty* shadow_property = nullptr;
    wxPGProperty* transparency_property = nullptr;
    // "3 items selected", shown instead of the sheets when pictures and captions are.
    wxStaticText* items_label = nullptr;

private:
    void build_image_sheet();
    void build_text_sheet();
    void show_sheets();
    void show_image_block(const image_block& block);
    void show_text_block(const text_block& block);
    // The first block's values, and an empty cell for each value the others do not share.
    void show_image_blocks(const std::vector<const image_block*>& blocks);
    void show_text_blocks(const std::vector<const text_block*>& blocks);
    // The selected items of one kind, in the order they were selected.
    std::vector<const image_block*> selected_images() const;
    std::vector<const text_block*> selected_texts() const;
    // The first selected picture (caption) while the selection holds no item of the other kind.
    const image_block* selected_image() const;
    const text_block* selected_text() const;
    // Why the sheet refuses a value for the selected block; empty when it takes it.
    std::wstring image_value_refusal(const image_block& block, const wxPGProperty* property,
                                     const wxVariant& value) const;
    std::wstring text_value_refusal(const wxPGProperty* property, const wxVariant& value) const;
    // Hands the edit on; false when the block is left as it was.
    bool apply_image_value(const image_block& block, const wxPGProperty* property, const wxVariant& value);
    bool apply_text_value(const text_block& block, const wxPGProperty* property, const wxVariant& value);
    int font_count() const;

    void on_size(wxSizeEvent& event);
    void on_image_changing(wxPropertyGridEvent& event);
    void on_image_changed(wxPropertyGridEvent& event);
    void on_text_changing(wxPropertyGridEvent& event);
    void on_text_changed(wxPropertyGridEvent& event);
    void on_column_dragged(wxPropertyGridEvent& event);

    // The label column's edge as last chosen, kept apart from the sheets, which narrow it
    // while they are narrow.
    int label_width_ = 0;

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

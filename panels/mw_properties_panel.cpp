/*
 * Shows the selected board items in one of two property grids and turns accepted cell edits into
 * board edits. On the way in, refresh() calls show_sheets(), which picks the grid for the selected
 * kind and fills its cells from the blocks. On the way out, a grid first raises a CHANGING event,
 * where a value can be refused, and then a CHANGED event, where it becomes a function that alters
 * a settings object and goes to board_edits. Choice rows hold list positions, so filling and
 * applying must convert through the same tables. The selection is read again in every one of these
 * handlers, and no block pointer is kept between events.
 */
#include "panels/mw_properties_panel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/stattext.h>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "board/step_tables.h"
#include "elements/blend_mask.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "panels/property_sheet.h"
#include "panels/sheet_validation.h"
#include "panels/sheet_values.h"
#include "panels/whole_number_property.h"
#include "platform/wx_file_names.h"

namespace quorvel {

namespace {

const long panel_style =
    wxCLIP_SIBLINGS | wxALWAYS_SHOW_SB | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW | wxWANTS_CHARS;

// Integer rows hold a "long" ("longlong" beyond it); text that is no whole number
// comes as a "string", an emptied field as null.
std::optional<long long> variant_number(const wxVariant& value)
{
    if (value.IsNull())
        return std::nullopt;
    const wxString type = value.GetType();
    if (type == "long")
        return value.GetLong();
    if (type == "longlong")
        return value.GetLongLong().GetValue();
    return std::nullopt;
}

// Overload for the else-if chains below. `number` is written only on success, so a failed read
// leaves the caller's value alone.
bool variant_number(const wxVariant& value, long long& number)
{
    const std::optional<long long> read = variant_number(value);
    if (read)
        number = *read;
    return read.has_value();
}

// The labels are numbered from 0 and the enum rows get no values of their own, so a row's value is
// the position of its label: the label added for i = 2 is the choice that later comes back as the
// number 2.
wxArrayString labels_of(int count, std::wstring (*label)(std::int32_t))
{
    wxArrayString labels;
    for (int i = 0; i < count; ++i)
        labels.Add(label(i));
    return labels;
}

// A block may hold a value that is none of the choices (a project written by hand);
// the cell then stays empty rather than showing, or later storing, a wrong choice.
void show_choice(wxPropertyGrid* sheet, wxPGProperty* property, int index)
{
    // With five choices, 0 to 4 set the cell, while -1 or 5 leaves it unspecified.
    if (index >= 0 && static_cast<unsigned>(index) < property->GetChoices().GetCount())
        sheet->SetPropertyValue(property, index);
    else
        sheet->SetPropertyValueUnspecified(property);
}

// The focus is in `window` or in one of its children.
bool holds_focus(const wxWindow* window)
{
    // A cell being edited has its focus in an editor control that is a child of the grid, so the
    // parents are walked as well. With no focused window the loop does not run and the answer is
    // false.
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == window)
            return true;
    return false;
}

// The value is not taken, and the sheet says why (property_sheet shows it).
void refuse(wxPropertyGridEvent& event, const std::wstring& reason)
{
    // The veto keeps the pending value from being stored, so no CHANGED event follows and the
    // apply functions never see a refused value.
    event.Veto();
    event.SetValidationFailureBehavior(wxPG_VFB_BEEP | wxPG_VFB_SHOW_MESSAGE);
    event.SetValidationFailureMessage(reason);
}

// Refusal messages name a row by the label the user sees on the sheet.
std::wstring label_of(const wxPGProperty* property)
{
    return property->GetLabel().ToStdWstring();
}

} // namespace

// Property grid events travel up to this panel. Each sheet has its own id, so its edits reach the
// handlers for its own kind of block; a column drag is bound for any id, and on_column_dragged()
// tells the sheets apart by the event's object.
wxBEGIN_EVENT_TABLE(mw_properties_panel, wxPanel)
    EVT_SIZE(mw_properties_panel::on_size)
    EVT_PG_CHANGING(mw_properties_panel::image_sheet_id, mw_properties_panel::on_image_changing)
    EVT_PG_CHANGED(mw_properties_panel::image_sheet_id, mw_properties_panel::on_image_changed)
    EVT_PG_CHANGING(mw_properties_panel::text_sheet_id, mw_properties_panel::on_text_changing)
    EVT_PG_CHANGED(mw_properties_panel::text_sheet_id, mw_properties_panel::on_text_changed)
    EVT_PG_COL_END_DRAG(wxID_ANY, mw_properties_panel::on_column_dragged)
wxEND_EVENT_TABLE()

mw_properties_panel::mw_properties_panel(wxWindow* parent, board_edits& board_edits, const board_fonts& board_fonts)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), panel_style, "panel"), edits(board_edits),
      fonts(board_fonts)
{
    // Both sheets must exist before set_label_width(), which asks each of them for the width its
    // labels need.
    build_image_sheet();
    build_text_sheet();
    // Zero is a request below any label's width, so the column starts as wide as the longest label
    // of the two sheets.
    set_label_width(0);
    items_label = new wxStaticText(this, wxID_ANY, "", wxPoint(8, 8));
    items_label->Hide();
}

int mw_properties_panel::label_width() const
{
    return label_width_;
}

void mw_properties_panel::set_label_width(int width)
{
    // Asked for 90 when the sheets need 120 and 105, the column becomes 120 in both. The result is
    // stored, so on_size() can ask for it again.
    label_width_ = std::max({width, image_sheet->label_width_needed(), text_sheet->label_width_needed()});
    for (property_sheet* sheet : {image_sheet, text_sheet})
        sheet->set_label_width(label_width_);
}

void mw_properties_panel::on_column_dragged(wxPropertyGridEvent& event)
{
    // The new edge goes through set_label_width(), so a column dragged narrower than the longest
    // label goes back to that label's width, and the other sheet follows the drag.
    const wxPropertyGrid* dragged = event.GetEventObject() == text_sheet ? text_sheet : image_sheet;
    set_label_width(dragged->GetSplitterPosition());
}

void mw_properties_panel::build_image_sheet()
{
    // The returned property pointers are kept because the handlers recognise a row by comparing
    // pointers, not by its label. The grid owns the properties, so the panel never deletes them.
    image_sheet = new property_sheet(this, image_sheet_id, GetSize());
    image_sheet->Append(new wxPropertyCategory("Image Settings"));
    // wxPG_LABEL makes the label serve as the property's name too, and the wildcard attribute
    // below finds the row by that name: a new label here needs the same string there.
    image_file_property = image_sheet->Append(new wxFileProperty("Image File", wxPG_LABEL, ""));
    // Any file may be picked; the changing check decides which are pictures.
    image_sheet->SetPropertyAttribute("Image File", wxPG_FILE_WILDCARD, "All files (*.*)|*.*");
    visible_property = image_sheet->Append(new wxBoolProperty("Visible", wxPG_LABEL, true));
    width_property = image_sheet->Append(new whole_number_property("Width", 1));
    height_property = image_sheet->Append(new whole_number_property("Height", 1));
    x_property = image_sheet->Append(new whole_number_property("X", 1));
    y_property = image_sheet->Append(new whole_number_property("Y", 1));

    image_sheet->Append(new wxPropertyCategory("Blending Options"));
    // The mask label function takes a mask_kind, while labels_of() counts in plain numbers, so the
    // lambda converts first. It captures nothing, which is what lets it pass as a function
    // pointer. show_image_block() makes the opposite conversion with mask_number().
    mask_property = image_sheet->Append(
        new wxEnumProperty("Blending Mask", wxPG_LABEL, labels_of(mask_kind_count, [](std::int32_t number) { return mask_type_label(mask_of_number(number)); })));
    blend_scale_property = image_sheet->Append(
        new wxEnumProperty("Blending Scale", wxPG_LABEL, labels_of(blend_scale_count, blend_scale_label)));
    distance_scale_property = image_sheet->Append(new wxEnumProperty(
        "Distance Scale", wxPG_LABEL, labels_of(distance_scale_count, distance_scale_label)));
}

void mw_properties_panel::build_text_sheet()
{
    text_sheet = new property_sheet(this, text_sheet_id, GetSize());
    text_sheet->Append(new wxPropertyCategory("Text Settings"));
    text_property = text_sheet->Append(new wxStringProperty("Text Label", "Text", "Text"));

    // The fonts loaded by now; the list is not rebuilt later.
    wxArrayString names;
    // A font's position in this list must stay its index in `fonts`: show_text_block() selects the
    // row by font_index_of() and apply_text_value() reads the choice back with font_name_at().
    for (int i = 0; i < font_count(); ++i)
        names.Add(fonts.font_name_at(i));
    font_property = text_sheet->Append(new wxEnumProperty("Text Font", wxPG_LABEL, names));
    // Sizes and transparencies both have step_count entries, which is why one range check in
    // text_value_refusal() serves the two rows.
    size_property =
        text_sheet->Append(new wxEnumProperty("Text Size", wxPG_LABEL, labels_of(step_count, text_size_label)));
    colour_property = text_sheet->Append(new wxColourProperty("Text Color", wxPG_LABEL, wxColour(255, 255, 255, 255)));
    text_sheet->SetPropertyEditor(colour_property, "ChoiceAndButton");
    shadow_property = text_sheet->Append(new wxBoolProperty("Drop Shadow", wxPG_LABEL, true));
    transparency_property = text_sheet->Append(
        new wxEnumProperty("Transparency", wxPG_LABEL, labels_of(step_count, transparency_label)));
}

int mw_properties_panel::font_count() const
{
    // Signed, so that comparing it with a row number read from a variant stays right for negative
    // numbers too.
    return static_cast<int>(fonts.font_list.size());
}

std::vector<const image_block*> mw_properties_panel::selected_images() const
{
    std::vector<const image_block*> blocks;
    // An id for which the board gives no picture is left out. selected_image() relies on this: a
    // list shorter than the selection means that something else is selected as well.
    for (const item_id id : edits.selection())
        if (const image_block* block = edits.board().picture(id))
            blocks.push_back(block);
    return blocks;
}

std::vector<const text_block*> mw_properties_panel::selected_texts() const
{
    std::vector<const text_block*> blocks;
    for (const item_id id : edits.selection())
        if (const text_block* block = edits.board().caption(id))
            blocks.push_back(block);
    return blocks;
}

const image_block* mw_properties_panel::selected_image() const
{
    const std::vector<const image_block*> blocks = selected_images();
    // Two pictures and a caption give 2 blocks against 3 selected items, hence null. The test for
    // an empty list is needed because with nothing selected both sizes are 0 and front() would
    // have no element to return.
    return !blocks.empty() && blocks.size() == edits.selection().size() ? blocks.front() : nullptr;
}

const text_block* mw_properties_panel::selected_text() const
{
    const std::vector<const text_block*> blocks = selected_texts();
    return !blocks.empty() && blocks.size() == edits.selection().size() ? blocks.front() : nullptr;
}

void mw_properties_panel::refresh()
{
    // Taken before show_sheets(), because hiding a sheet can lose the focus and the question could
    // no longer be answered afterwards.
    const bool had_focus = holds_focus(image_sheet) || holds_focus(text_sheet);
    show_sheets();
    // A sheet hidden with the focus inside leaves GTK with no focus at all, and then only the
    // shortcuts the menus hold work (Ctrl+Y, the frame's own, did nothing): the pane keeps it.
    if (had_focus && !holds_focus(image_sheet->IsShown() ? image_sheet : text_sheet)) {
        // The sheet that is now shown takes the focus. With nothing selected, or with both kinds,
        // neither sheet is shown and the panel itself takes it.
        if (image_sheet->IsShown())
            image_sheet->SetFocus();
        else if (text_sheet->IsShown())
            text_sheet->SetFocus();
        else
            SetFocus();
    }
}

void mw_properties_panel::show_sheets()
{
    // A sheet is shown only when its list has blocks and the other list is empty. An empty
    // selection therefore hides both sheets and the count label, and a mixed one leaves just the
    // label.
    const std::vector<const image_block*> images = selected_images();
    const std::vector<const text_block*> texts = selected_texts();
    // Each value set on an unfrozen sheet repaints it and the frame at once, several
    // times a wheel step: frozen, the sheet is painted once, when the loop gets to it.
    if (!images.empty() && texts.empty()) {
        image_sheet->Freeze();
        show_image_blocks(images);
        image_sheet->Thaw();
        // Shown after it is filled, so it does not appear with the values of an earlier selection.
        image_sheet->Show();
    } else {
        image_sheet->Hide();
    }
    if (!texts.empty() && images.empty()) {
        text_sheet->Freeze();
        show_text_blocks(texts);
        text_sheet->Thaw();
        text_sheet->Show();
    } else {
        text_sheet->Hide();
    }
    // Pictures and captions share no row but visibility: the count says what is selected.
    const bool mixed = !images.empty() && !texts.empty();
    if (mixed)
        items_label->SetLabel(std::to_wstring(images.size() + texts.size()) + L" items selected");
    items_label->Show(mixed);
}

void mw_properties_panel::show_image_blocks(const std::vector<const image_block*>& blocks)
{
    // `blocks` must not be empty; show_sheets() checks that before calling. All cells are filled
    // from the first block, then those whose values are not shared are emptied again.
    const image_block& first = *blocks.front();
    show_image_block(first);
    // Generic, because the accessors passed in return different types. Widths of 300, 300 and 450
    // differ and empty the cell, while three times 300 keeps it. A single block is compared only
    // with itself, so nothing is emptied.
    const auto differs = [&](auto value_of) {
        for (const image_block* block : blocks)
            if (value_of(*block) != value_of(first))
                return true;
        return false;
    };
    const auto unshared = [&](wxPGProperty* property, auto value_of) {
        if (differs(value_of))
            image_sheet->SetPropertyValueUnspecified(property);
    };
    unshared(image_file_property, [](const image_block& b) { return b.file(); });
    unshared(visible_property, [](const image_block& b) { return b.is_visible(); });
    unshared(width_property, [](const image_block& b) { return b.width(); });
    unshared(height_property, [](const image_block& b) { return b.height(); });
    unshared(x_property, [](const image_block& b) { return b.left(); });
    unshared(y_property, [](const image_block& b) { return b.top(); });
    unshared(mask_property, [](const image_block& b) { return b.mask_type(); });
    unshared(blend_scale_property, [](const image_block& b) { return b.mask_scale(); });
    unshared(distance_scale_property, [](const image_block& b) { return b.distance_scale(); });
}

void mw_properties_panel::show_text_blocks(const std::vector<const text_block*>& blocks)
{
    // Works like show_image_blocks(), with the same need for at least one block.
    const text_block& first = *blocks.front();
    show_text_block(first);
    const auto unshared = [&](wxPGProperty* property, auto value_of) {
        for (const text_block* block : blocks)
            if (value_of(*block) != value_of(first)) {
                text_sheet->SetPropertyValueUnspecified(property);
                return;
            }
    };
    unshared(text_property, [](const text_block& b) { return b.text; });
    unshared(font_property, [](const text_block& b) { return b.font; });
    unshared(size_property, [](const text_block& b) { return b.font_size; });
    unshared(transparency_property, [](const text_block& b) { return b.transparency; });
    // Compared as on or off, as the row shows it: captions with shadow values 1 and 2 would count
    // as sharing theirs.
    unshared(shadow_property, [](const text_block& b) { return b.shadow != 0; });
    // Only the three channels the row displays are compared, so captions that differ in alpha
    // alone still show their common colour. The vector supplies the comparison of all three at
    // once.
    unshared(colour_property, [](const text_block& b) {
        return std::vector<float>{b.colour.red, b.colour.green, b.colour.blue};
    });
}

void mw_properties_panel::show_image_block(const image_block& block)
{
    // The path as wx names files, so that an edit gives back the same bytes.
    image_sheet->SetPropertyValueString(image_file_property, path_to_wx(block.file()));
    // Values set from code raise no CHANGING or CHANGED event, so filling the sheet is not
    // mistaken for an edit by the user.
    image_sheet->SetPropertyValue(visible_property, block.is_visible());
    image_sheet->SetPropertyValue(width_property, static_cast<long>(block.width()));
    image_sheet->SetPropertyValue(height_property, static_cast<long>(block.height()));
    image_sheet->SetPropertyValue(x_property, static_cast<long>(block.left()));
    image_sheet->SetPropertyValue(y_property, static_cast<long>(block.top()));
    show_choice(image_sheet, mask_property, mask_number(block.mask_type()));
    show_choice(image_sheet, blend_scale_property, block.mask_scale());
    show_choice(image_sheet, distance_scale_property, block.distance_scale());
}

void mw_properties_panel::show_text_block(const text_block& block)
{
    text_sheet->SetPropertyValueString(text_property, block.text);
    // The block holds a font, a size and a transparency, while these rows hold list positions.
    // apply_text_value() goes the other way with font_name_at(), text_size_at() and
    // transparency_at().
    show_choice(text_sheet, font_property, fonts.font_index_of(block.font));
    show_choice(text_sheet, size_property, text_size_index(block.font_size));
    show_choice(text_sheet, transparency_property, transparency_index(block.transparency));
    text_sheet->SetPropertyValue(shadow_property, block.shadow != 0);
    // Alpha is fixed at 255 because the row edits only red, green and blue; apply_text_value()
    // likewise writes an alpha of 1.0.
    const wxColour colour(colour_byte(block.colour.red), colour_byte(block.colour.green),
                          colour_byte(block.colour.blue), 255);
    // wxVariant has no constructor for a wxColour; the stream operator is how wx stores one.
    wxVariant shown;
    shown << colour;
    text_sheet->SetPropertyValue(colour_property, shown);
}

void mw_properties_panel::on_size(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    // Both sheets are resized, the hidden one included, so that whichever is shown next already
    // fits the panel.
    image_sheet->SetSize(size);
    text_sheet->SetSize(size);
    // A sheet made narrow for a moment gives its label column up for good otherwise.
    set_label_width(label_width_);
    event.Skip();
    // No refresh here: a sheet thawed re-creates the selected row's editor, whose
    // button asks GTK for a new layout, which sizes this panel again, for ever.
}

namespace {

// The placement row a sheet property stands for, if it is one.
std::optional<placement_row> row_of(const mw_properties_panel& panel, const wxPGProperty* property)
{
    // Both the check and the edit find the row through this function, so they agree on which side
    // or offset a number is meant for. An empty result sends the caller on to its other rows.
    if (property == panel.width_property)
        return placement_row::width;
    if (property == panel.height_property)
        return placement_row::height;
    if (property == panel.x_property)
        return placement_row::x;
    if (property == panel.y_property)
        return placement_row::y;
    return std::nullopt;
}

} // namespace

std::wstring mw_properties_panel::image_value_refusal(const image_block& block, const wxPGProperty* property,
                                                     const wxVariant& value) const
{
    // The path is converted back from the wx form that show_image_block() put into the cell before
    // it is checked.
    if (property == image_file_property)
        return picture_path_refusal(path_from_wx(value.GetString()));
    if (const std::optional<placement_row> row = row_of(*this, property)) {
        const std::optional<long long> number = variant_number(value);
        const bool side = *row == placement_row::width || *row == placement_row::height;
        // The optional is passed on as it is, since the field may be empty or hold text. The
        // dereference of `number` below depends on both functions giving a reason when there is no
        // number. placed() is then only tried on the block's settings: its result is dropped, and
        // an empty one means refusal.
        std::wstring refusal = side ? side_refusal(label_of(property), number) : offset_refusal(label_of(property), number);
        // A block near the int range's ends cannot take every value the sheet allows.
        if (refusal.empty() && !placed(block.settings(), *row, *number))
            refusal = placement_refusal;
        return refusal;
    }
    if (property == blend_scale_property)
        return choice_refusal(label_of(property), variant_number(value), blend_scale_count);
    if (property == distance_scale_property)
        return choice_refusal(label_of(property), variant_number(value), distance_scale_count);
    // Rows without a check above, such as visibility, are accepted as they come.
    return {};
}

std::wstring mw_properties_panel::text_value_refusal(const wxPGProperty* property, const wxVariant& value) const
{
    if (property == text_property)
        return caption_refusal(value.GetString().ToStdWstring());
    // Valid positions run from 0 to the count less one, and the limit is the number of fonts at
    // the time of the edit.
    if (property == font_property)
        return choice_refusal(label_of(property), variant_number(value), font_count());
    if (property == size_property || property == transparency_property)
        return choice_refusal(label_of(property), variant_number(value), step_count);
    return {};
}

void mw_properties_panel::on_image_changing(wxPropertyGridEvent& event)
{
    // Without a selection made up of pictures alone nothing is checked; on_image_changed() makes
    // the same test and then applies nothing.
    if (!selected_image())
        return;
    // A value one of the selected pictures cannot take is refused for all.
    for (const image_block* block : selected_images()) {
        // During this event the property still holds its old value; the new one is in the event.
        // If the second of three pictures cannot take a width, the edit is refused before the
        // first has been touched.
        const std::wstring refusal = image_value_refusal(*block, event.GetProperty(), event.GetValue());
        if (!refusal.empty()) {
            refuse(event, refusal);
            return;
        }
    }
}

void mw_properties_panel::on_text_changing(wxPropertyGridEvent& event)
{
    if (!selected_text())
        return;
    // Checked once for the whole selection, because what a caption row accepts does not depend on
    // the caption.
    const std::wstring refusal = text_value_refusal(event.GetProperty(), event.GetValue());
    if (!refusal.empty())
        refuse(event, refusal);
}

bool mw_properties_panel::apply_image_value(const image_block& block, const wxPGProperty* property,
                                            const wxVariant& value)
{
    // Needs a selection that is not empty, which the caller has made sure of by getting a block.
    // The id is used only where exactly one item is selected.
    const item_id index = edits.selection().first();
    // One file for several pictures would make them all the same picture: one at a time.
    if (property == image_file_property)
        return edits.selection().size() == 1 && edits.change_picture_file(index, path_from_wx(value.GetString()));
    // The change each selected picture takes; false where one cannot take it.
    std::function<bool(image_settings&)> change;
    const wchar_t* name = nullptr;
    long long number = 0;
    // Visibility comes before the number test because its variant holds a bool, which
    // variant_number() does not read. Past that test, `number` is valid for the rest of the chain.
    if (property == visible_property) {
        const bool visible = value.GetBool();
        change = [visible](image_settings& s) { s.visible = visible; return true; };
        name = L"Picture Visibility";
    } else if (!variant_number(value, number)) {
        return false;
    } else if (const std::optional<placement_row> row = row_of(*this, property)) {
        // placed() works out new settings from those of the picture it is given, so each selected
        // picture is moved or resized from its own state. When it gives nothing, `s` stays as it
        // was and the function reports false.
        change = [row = *row, number](image_settings& s) {
            const std::optional<image_settings> moved = placed(s, row, number);
            if (moved)
                s = *moved;
            return moved.has_value();
        };
        name = *row == placement_row::width    ? L"Picture Width"
               : *row == placement_row::height ? L"Picture Height"
                                               : L"Picture Position";
    } else if (property == mask_property) {
        const mask_kind mask = mask_of_number(static_cast<std::int32_t>(number));
        change = [mask](image_settings& s) { s.mask_type = mask; return true; };
        name = L"Picture Blending Mask";
    } else if (property == blend_scale_property) {
        change = [number](image_settings& s) { s.mask_scale = static_cast<std::int32_t>(number); return true; };
        name = L"Picture Blending Scale";
    } else if (property == distance_scale_property) {
        change = [number](image_settings& s) { s.distance_scale = static_cast<std::int32_t>(number); return true; };
        name = L"Picture Distance Scale";
    } else {
        return false;
    }
    // The change is first tried on a copy of the first selected picture's settings. If that fails,
    // nothing has reached board_edits and the caller restores the cell.
    image_settings wanted = block.settings();
    if (!change(wanted))
        return false;
    // One picture gets the copy already changed above. For several, the function itself is handed
    // over to run on their settings; its result can be ignored there because a placement that
    // fails leaves the settings untouched.
    if (edits.selection().size() == 1)
        edits.change_picture(index, wanted, name);
    else
        edits.change_selected_pictures([&](image_settings& s) { change(s); }, name);
    return true;
}

bool mw_properties_panel::apply_text_value(const text_block& block, const wxPGProperty* property,
                                           const wxVariant& value)
{
    const item_id index = edits.selection().first();
    // Returns nothing, unlike its picture counterpart: values are looked up and checked before the
    // function is made, so it cannot fail on a particular caption.
    std::function<void(text_settings&)> change;
    const wchar_t* name = nullptr;
    long long number = 0;
    // Text, shadow and colour come before the number test because their variants hold no whole
    // number and would be turned away by it.
    if (property == text_property) {
        const std::wstring text = value.GetString().ToStdWstring();
        change = [text](text_settings& s) { s.text = text; };
        name = L"Caption Text";
    } else if (property == shadow_property) {
        const std::int32_t shadow = value.GetBool() ? 1 : 0;
        change = [shadow](text_settings& s) { s.shadow = shadow; };
        name = L"Caption Shadow";
    } else if (property == colour_property) {
        wxColour colour;
        colour << value;
        // The picked colour's bytes become float components, the reverse of colour_byte() in
        // show_text_block().
        const text_colour wanted{colour_component(colour.Red()), colour_component(colour.Green()),
                                 colour_component(colour.Blue()), 1.0f};
        change = [wanted](text_settings& s) { s.colour = wanted; };
        name = L"Caption Color";
    } else if (!variant_number(value, number) || number < 0) {
        // The changing check let only listed choices through; this guards the table reads.
        return false;
    } else if (property == font_property && number < font_count()) {
        // The row's position gives a name and the name gives the font. Both are stored together
        // below, so the settings never pair one font with the name of another.
        const std::wstring font_name = fonts.font_name_at(static_cast<int>(number));
        const gfont* font = fonts.font_by_name(font_name);
        // Without a font for the name the caption is left alone, and the false result makes
        // on_text_changed() put the old choice back in the cell.
        if (!font)
            return false;
        change = [font, font_name](text_settings& s) {
            s.font = font;
            s.font_name = font_name;
        };
        name = L"Caption Font";
    } else if (property == size_property && number < step_count) {
        // The table is read here, once, so the function carries the size itself and not the row's
        // position.
        const std::int32_t size = text_size_at(static_cast<int>(number));
        change = [size](text_settings& s) { s.font_size = size; };
        name = L"Caption Size";
    } else if (property == transparency_property && number < step_count) {
        const float transparency = transparency_at(static_cast<int>(number));
        change = [transparency](text_settings& s) { s.transparency = transparency; };
        name = L"Caption Transparency";
    } else {
        return false;
    }
    // A single caption is given as complete settings, copied from the block and then changed.
    // Several are given as the function, so each keeps all its other settings.
    if (edits.selection().size() == 1) {
        text_settings wanted = block.settings();
        change(wanted);
        edits.change_caption(index, wanted, name);
    } else {
        edits.change_selected_captions(change, name);
    }
    return true;
}

void mw_properties_panel::on_image_changed(wxPropertyGridEvent& event)
{
    // Looked up again and not carried over from the CHANGING event. The block is not used after
    // the edit has been handed on.
    const image_block* block = selected_image();
    if (!block)
        return;
    wxPGProperty* property = event.GetProperty();
    // An edit that went through is shown by the notice that follows it; one that did
    // not leaves the sheet showing the block as it is (the old path after a failed load).
    if (!apply_image_value(*block, property, property->GetValue()))
        refresh();
}

void mw_properties_panel::on_text_changed(wxPropertyGridEvent& event)
{
    const text_block* block = selected_text();
    if (!block)
        return;
    // By now the property holds the accepted value, so it is read from there.
    wxPGProperty* property = event.GetProperty();
    // A refused edit would otherwise leave the cell showing a value the caption does not have.
    if (!apply_text_value(*block, property, property->GetValue()))
        refresh();
}

} // namespace quorvel

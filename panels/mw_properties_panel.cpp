#include "panels/mw_properties_panel.h"

#include <cstdint>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "app/mw_application.h"
#include "canvas/mw_canvas.h"
#include "board/step_tables.h"
#include "elements/blend_mask.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "panels/mw_element_panel.h"
#include "panels/sheet_validation.h"
#include "panels/sheet_values.h"
#include "platform/wx_file_names.h"

namespace quorvel {

namespace {

const long panel_style =
    wxCLIP_SIBLINGS | wxALWAYS_SHOW_SB | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW | wxWANTS_CHARS;

// Integer properties hold a "long", or a "longlong" for text typed beyond that range.
bool variant_number(const wxVariant& value, long long& number)
{
    if (value.IsNull())
        return false;
    const wxString type = value.GetType();
    if (type == "long") {
        number = value.GetLong();
        return true;
    }
    if (type == "longlong") {
        number = value.GetLongLong().GetValue();
        return true;
    }
    return false;
}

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
    if (index >= 0 && static_cast<unsigned>(index) < property->GetChoices().GetCount())
        sheet->SetPropertyValue(property, index);
    else
        sheet->SetPropertyValueUnspecified(property);
}

void refuse(wxPropertyGridEvent& event)
{
    event.Veto();
    event.SetValidationFailureBehavior(wxPG_VFB_BEEP);
}

wxPropertyGrid* make_sheet(wxWindow* parent, int id)
{
    auto* sheet = new wxPropertyGrid(parent, id, wxPoint(0, 0), parent->GetSize(), wxPG_DEFAULT_STYLE,
                                     "wxPropertyGrid");
    sheet->SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    return sheet;
}

} // namespace

wxBEGIN_EVENT_TABLE(mw_properties_panel, wxPanel)
    EVT_SIZE(mw_properties_panel::on_size)
    EVT_PG_CHANGING(mw_properties_panel::image_sheet_id, mw_properties_panel::on_image_changing)
    EVT_PG_CHANGED(mw_properties_panel::image_sheet_id, mw_properties_panel::on_image_changed)
    EVT_PG_CHANGING(mw_properties_panel::text_sheet_id, mw_properties_panel::on_text_changing)
    EVT_PG_CHANGED(mw_properties_panel::text_sheet_id, mw_properties_panel::on_text_changed)
wxEND_EVENT_TABLE()

mw_properties_panel::mw_properties_panel(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(400, 300), panel_style, "panel"), frame(owner)
{
    build_image_sheet();
    build_text_sheet();
}

void mw_properties_panel::build_image_sheet()
{
    image_sheet = make_sheet(this, image_sheet_id);
    image_sheet->Append(new wxPropertyCategory("Image Settings"));
    image_file_property = image_sheet->Append(new wxFileProperty("Image File", wxPG_LABEL, ""));
    // Any file may be picked; the changing check decides which are pictures.
    image_sheet->SetPropertyAttribute("Image File", wxPG_FILE_WILDCARD, "All files (*.*)|*.*");
    visible_property = image_sheet->Append(new wxBoolProperty("Visible", wxPG_LABEL, true));
    width_property = image_sheet->Append(new wxIntProperty("Width", wxPG_LABEL, 1));
    height_property = image_sheet->Append(new wxIntProperty("Height", wxPG_LABEL, 1));
    x_property = image_sheet->Append(new wxIntProperty("X", wxPG_LABEL, 1));
    y_property = image_sheet->Append(new wxIntProperty("Y", wxPG_LABEL, 1));

    image_sheet->Append(new wxPropertyCategory("Blending Options"));
    mask_property = image_sheet->Append(
        new wxEnumProperty("Blending Mask", wxPG_LABEL, labels_of(mask_type_count, mask_type_label)));
    blend_scale_property = image_sheet->Append(
        new wxEnumProperty("Blending Scale", wxPG_LABEL, labels_of(blend_scale_count, blend_scale_label)));
    distance_scale_property = image_sheet->Append(new wxEnumProperty(
        "Distance Scale", wxPG_LABEL, labels_of(distance_scale_count, distance_scale_label)));
}

void mw_properties_panel::build_text_sheet()
{
    text_sheet = make_sheet(this, text_sheet_id);
    text_sheet->Append(new wxPropertyCategory("Text Settings"));
    text_property = text_sheet->Append(new wxStringProperty("Text Label", "Text", "Text"));

    // The fonts the canvas has loaded by now; the list is not rebuilt later.
    wxArrayString fonts;
    for (int i = 0; i < font_count(); ++i)
        fonts.Add(frame->canvas->font_name_at(i));
    font_property = text_sheet->Append(new wxEnumProperty("Text Font", wxPG_LABEL, fonts));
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
    return frame->canvas ? static_cast<int>(frame->canvas->font_list.size()) : 0;
}

image_block* mw_properties_panel::selected_image() const
{
    return frame->canvas ? frame->canvas->image_blocks->selected() : nullptr;
}

text_block* mw_properties_panel::selected_text() const
{
    return frame->canvas ? frame->canvas->text_blocks->selected() : nullptr;
}

void mw_properties_panel::refresh()
{
    if (const image_block* block = selected_image()) {
        show_image_block(*block);
        image_sheet->Show();
    } else {
        image_sheet->Hide();
    }
    if (const text_block* block = selected_text()) {
        show_text_block(*block);
        text_sheet->Show();
    } else {
        text_sheet->Hide();
    }
}

void mw_properties_panel::show_image_block(const image_block& block)
{
    // The path as wx names files, so that an edit gives back the same bytes.
    image_sheet->SetPropertyValueString(image_file_property, path_to_wx(block.file));
    image_sheet->SetPropertyValue(visible_property, block.visible);
    image_sheet->SetPropertyValue(width_property, static_cast<long>(block.width()));
    image_sheet->SetPropertyValue(height_property, static_cast<long>(block.height()));
    image_sheet->SetPropertyValue(x_property, static_cast<long>(block.left));
    image_sheet->SetPropertyValue(y_property, static_cast<long>(block.top));
    show_choice(image_sheet, mask_property, block.mask_type);
    show_choice(image_sheet, blend_scale_property, block.mask_scale);
    show_choice(image_sheet, distance_scale_property, block.distance_scale);
}

void mw_properties_panel::show_text_block(const text_block& block)
{
    text_sheet->SetPropertyValueString(text_property, block.text);
    show_choice(text_sheet, font_property, frame->canvas->font_index_of(block.font));
    show_choice(text_sheet, size_property, text_size_index(block.font_size));
    show_choice(text_sheet, transparency_property, transparency_index(block.transparency));
    text_sheet->SetPropertyValue(shadow_property, block.shadow != 0);
    const wxColour colour(colour_byte(block.colour.red), colour_byte(block.colour.green),
                          colour_byte(block.colour.blue), 255);
    wxVariant shown;
    shown << colour;
    text_sheet->SetPropertyValue(colour_property, shown);
}

void mw_properties_panel::on_size(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    image_sheet->SetSize(size);
    text_sheet->SetSize(size);
    event.Skip();
    refresh();
}

bool mw_properties_panel::image_value_accepted(const wxPGProperty* property, const wxVariant& value) const
{
    long long number = 0;
    if (property == image_file_property)
        return picture_path_accepted(path_from_wx(value.GetString()));
    if (property == width_property || property == height_property)
        return variant_number(value, number) && side_accepted(number);
    if (property == x_property || property == y_property)
        return variant_number(value, number) && offset_accepted(number);
    if (property == blend_scale_property)
        return variant_number(value, number) && choice_accepted(number, blend_scale_count);
    if (property == distance_scale_property)
        return variant_number(value, number) && choice_accepted(number, distance_scale_count);
    return true;
}

bool mw_properties_panel::text_value_accepted(const wxPGProperty* property, const wxVariant& value) const
{
    long long number = 0;
    if (property == text_property)
        return caption_accepted(value.GetString().ToStdWstring());
    if (property == font_property)
        return variant_number(value, number) && choice_accepted(number, font_count());
    if (property == size_property || property == transparency_property)
        return variant_number(value, number) && choice_accepted(number, step_count);
    return true;
}

void mw_properties_panel::on_image_changing(wxPropertyGridEvent& event)
{
    if (selected_image() && !image_value_accepted(event.GetProperty(), event.GetValue()))
        refuse(event);
}

void mw_properties_panel::on_text_changing(wxPropertyGridEvent& event)
{
    if (selected_text() && !text_value_accepted(event.GetProperty(), event.GetValue()))
        refuse(event);
}

bool mw_properties_panel::apply_image_value(image_block& block, const wxPGProperty* property,
                                            const wxVariant& value)
{
    if (property == visible_property) {
        block.visible = value.GetBool();
        return true;
    }
    if (property == image_file_property) {
        const std::int32_t w = block.width();
        const std::int32_t h = block.height();
        return block.load_file(path_from_wx(value.GetString()), block.left + w / 2, block.top + h / 2);
    }
    long long number = 0;
    if (!variant_number(value, number))
        return false;
    const auto n = static_cast<std::int32_t>(number);
    if (property == width_property) {
        block.right = block.left + n;
        block.rebuild_cache();
    } else if (property == height_property) {
        block.bottom = block.top + n;
        block.rebuild_cache();
    } else if (property == x_property) {
        const std::int32_t w = block.width();
        block.left = n;
        block.right = n + w;
    } else if (property == y_property) {
        const std::int32_t h = block.height();
        block.top = n;
        block.bottom = n + h;
    } else if (property == mask_property) {
        block.mask_type = n;
    } else if (property == blend_scale_property) {
        block.mask_scale = n;
    } else if (property == distance_scale_property) {
        block.distance_scale = n;
    } else {
        return false;
    }
    return true;
}

bool mw_properties_panel::apply_text_value(text_block& block, const wxPGProperty* property,
                                           const wxVariant& value)
{
    if (property == text_property) {
        block.text = value.GetString().ToStdWstring();
        return true;
    }
    if (property == shadow_property) {
        block.shadow = value.GetBool() ? 1 : 0;
        return true;
    }
    if (property == colour_property) {
        wxColour colour;
        colour << value;
        block.colour.red = colour_component(colour.Red());
        block.colour.green = colour_component(colour.Green());
        block.colour.blue = colour_component(colour.Blue());
        block.colour.alpha = 1.0f;
        return true;
    }
    long long number = 0;
    // The changing check let only listed choices through; this guards the table reads.
    if (!variant_number(value, number) || number < 0)
        return false;
    const int index = static_cast<int>(number);
    if (property == font_property && index < font_count()) {
        const std::wstring name = frame->canvas->font_name_at(index);
        gfont* font = frame->canvas->font_by_name(name);
        if (!font)
            return false;
        block.font = font;
        block.font_name = name;
        return true;
    }
    if (property == size_property && index < step_count) {
        block.font_size = text_size_at(index);
        return true;
    }
    if (property == transparency_property && index < step_count) {
        block.transparency = transparency_at(index);
        return true;
    }
    return false;
}

// Edits are saved with the project, so each one marks the board modified:
// otherwise closing the window would drop them without asking.
void mw_properties_panel::on_image_changed(wxPropertyGridEvent& event)
{
    image_block* block = selected_image();
    if (!block)
        return;
    wxPGProperty* property = event.GetProperty();
    const bool changed = apply_image_value(*block, property, property->GetValue());
    if (property == image_file_property)
        refresh();  // the new size, or the old path again after a failed load
    if (changed)
        frame->mark_modified();
}

void mw_properties_panel::on_text_changed(wxPropertyGridEvent& event)
{
    text_block* block = selected_text();
    if (!block)
        return;
    wxPGProperty* property = event.GetProperty();
    const bool changed = apply_text_value(*block, property, property->GetValue());
    if (changed && property == text_property && frame->element_panel)
        frame->element_panel->refresh();
    if (changed)
        frame->mark_modified();
}

} // namespace quorvel

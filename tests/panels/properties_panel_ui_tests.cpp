// The property sheets driven as the user drives them: every edit goes through
// ChangePropertyValue, which raises the sheet's changing and changed events.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/odcombo.h>
#include <wx/button.h>
#include <wx/odcombo.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/menu_ids.h"
#include "app/mw_application.h"
#include "canvas/canvas_items.h"
#include "view/move_gesture.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/config_element.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "panels/element_list_ctrl.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_properties_panel.h"
#include "panels/sheet_validation.h"
#include "panels/sheet_values.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/picture_files.h"
#include "support/test_support.h"
#include "support/ui_settle.h"

namespace quorvel {
namespace {

using testing::expect_message;
using testing::save_solid_picture;
using testing::write_bytes;

TEST(sheet_values, colour_bytes_truncate_and_stay_in_range)
{
    // The byte is the component times 255, cut down, not rounded: 0.9999 gives 254.97 and so 254.
    // Values outside 0 to 1 go to the nearer end. NaN needs a case of its own, since converting it
    // to an integer is undefined in C++.
    const struct {
        float component;
        int expected;
    } cases[] = {
        {0.0f, 0},   {1.0f, 255}, {0.5f, 127},  // 127.5 truncates
        {0.2f, 51},                             // 0.2f is a little above 0.2: 51.0000008
        {0.9999f, 254}, {2.0f, 255}, {-0.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, colour_byte(c.component)) << c.component;
}

TEST(sheet_values, colour_components_are_bytes_over_255_in_single_precision)
{
    // The division is done in double and then narrowed to float. This matters because colour_byte
    // truncates: a component that came out a hair too small would return as the byte below, and a
    // colour would darken each time it passed through the sheet.
    for (unsigned byte : {0u, 1u, 51u, 128u, 254u, 255u})
        EXPECT_EQ(static_cast<float>(byte / 255.0), colour_component(byte)) << byte;
    EXPECT_EQ(1.0f, colour_component(255));
    // Round trip: every byte comes back as itself.
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(byte, colour_byte(colour_component(byte)));
}

TEST(sheet_values, step_labels)
{
    // The position in these lists is what an edit passes and what the choice row selects, so the
    // order counts as much as the text. Position 4 is size 18, for example, and position 2 is 30%.
    const std::vector<std::wstring> sizes = {L"8", L"10", L"12", L"14", L"18", L"24", L"28", L"36", L"48", L"72"};
    const std::vector<std::wstring> fades = {L"10%", L"20%", L"30%", L"40%", L"50%",
                                             L"60%", L"70%", L"80%", L"90%", L"100%"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(sizes[i], text_size_label(i));
        EXPECT_EQ(fades[i], transparency_label(i));
    }
}

TEST(sheet_validation, limits_of_sizes_offsets_choices_and_captions)
{
    for (long long v : {0LL, 1LL, 10000LL})
        EXPECT_TRUE(side_accepted(v)) << v;
    for (long long v : {-1LL, 10001LL, -10000LL})
        EXPECT_FALSE(side_accepted(v)) << v;
    for (long long v : {-10000LL, 0LL, 10000LL})
        EXPECT_TRUE(offset_accepted(v)) << v;
    // The smallest long long has no positive counterpart, so a check that took the absolute value
    // would overflow on it; comparing with both limits does not.
    for (long long v : {-10001LL, 10001LL, std::numeric_limits<long long>::min()})
        EXPECT_FALSE(offset_accepted(v)) << v;
    // The second argument is the number of choices, so the last valid position is one less. With
    // no choices at all even position 0 is refused.
    EXPECT_TRUE(choice_accepted(0, 7));
    EXPECT_TRUE(choice_accepted(6, 7));
    EXPECT_FALSE(choice_accepted(7, 7));
    EXPECT_FALSE(choice_accepted(-1, 7));
    EXPECT_FALSE(choice_accepted(0, 0));
    EXPECT_TRUE(caption_accepted(std::wstring(2048, L'x')));
    EXPECT_FALSE(caption_accepted(std::wstring(2049, L'x')));
    EXPECT_TRUE(caption_accepted(L""));
}

// An initialised frame, started from the build folder where the fonts are.
class properties_panel_test : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_shown_frame());
        // These pointers belong to the frame just started. A test that closes the frame and starts
        // another has to fetch them again.
        canvas = frame->canvas;
        panel = frame->properties_panel;
        ASSERT_NE(nullptr, panel);
    }

    // A one-colour picture of w x h saved under `name` in the work folder.
    std::wstring make_picture(const std::string& name, int w, int h)
    {
        return save_solid_picture(work, name, w, h, 0xFF336699);
    }

    // A picture block placed at left..right x top..bottom and selected, as the canvas selects.
    image_block& add_picture(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    {
        // The number of blocks already on the board goes into the name, so that pictures added one
        // after another come from different files: p0.png, then p1.png.
        const std::wstring path = make_picture("p" + std::to_string(frame->board.image_blocks->blocks().size()) + ".png", 20, 10);
        auto block = std::make_unique<image_block>();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_TRUE(block->load_file(path, 0, 0));
        // Set after loading, so the rectangle asked for replaces whatever place the load gave the
        // block. The corners are taken as passed, which lets a test make a reversed block or one
        // near the ends of the int range.
        block->set_placement(left, top, right, bottom);
        // The list owns the block from here on, so it is fetched back from the list afterwards. It
        // goes to the board directly, not through the edits, so adding it leaves no step for Undo.
        frame->board.image_blocks->append(std::move(block));
        select(*frame->board.image_blocks->blocks().back());
        return *frame->board.image_blocks->blocks().back();
    }

    text_block& add_caption(const std::wstring& text)
    {
        // Added to the board directly as well, so the undo tests find no step but those they make
        // themselves.
        frame->board.text_blocks->add(frame->fonts.font_by_name(L"Venus"), L"Venus", text, 200, 100);
        text_block& block = *frame->board.text_blocks->blocks().back();
        select(block);
        return block;
    }

    template <class block_type>
    void select(block_type& block)
    {
        // Deselecting first leaves this block as the only one selected. The items list is
        // refreshed by hand because the helpers above put blocks on the board without going
        // through the edits.
        frame->edits.deselect_all();
        testing::choose(frame->edits, block);
        frame->element_panel->refresh();
        show_board();
    }

    bool change(wxPropertyGrid* sheet, wxPGProperty* property, const wxVariant& value)
    {
        return sheet->ChangePropertyValue(property, value);
    }
    bool change_image(wxPGProperty* property, const wxVariant& value) { return change(panel->image_sheet, property, value); }
    bool change_text(wxPGProperty* property, const wxVariant& value) { return change(panel->text_sheet, property, value); }

    // For a row that holds a number. An empty cell, as shown for several items that differ, has no
    // value to convert, so tests ask IsValueUnspecified there.
    long shown_number(wxPGProperty* property) const { return property->GetValue().GetLong(); }

    // A value the sheet refuses: the change does not go through and the reason is shown.
    void expect_refused(wxPropertyGrid* sheet, wxPGProperty* property, const wxVariant& value,
                        const std::wstring& reason)
    {
        // Starts as true so that the check below fails if the change was never tried.
        // wxTEST_DIALOG runs the edit with modal dialogs intercepted and fails when the expected
        // message does not come up, so both the refusal and its wording are tested.
        bool changed = true;
        wxTEST_DIALOG(changed = change(sheet, property, value),
                      expect_message(property_sheet::refusal_caption, wxString(reason)));
        EXPECT_FALSE(changed) << property->GetName();
    }
    void expect_image_refused(wxPGProperty* property, const wxVariant& value, const std::wstring& reason)
    {
        expect_refused(panel->image_sheet, property, value, reason);
    }
    void expect_text_refused(wxPGProperty* property, const wxVariant& value, const std::wstring& reason)
    {
        expect_refused(panel->text_sheet, property, value, reason);
    }

    mw_canvas* canvas = nullptr;
    mw_properties_panel* panel = nullptr;
};

std::vector<std::wstring> choice_labels(wxPGProperty* property)
{
    // Collected in the order of their positions, which is also the order in which an edit numbers
    // them.
    std::vector<std::wstring> labels;
    const wxPGChoices& choices = property->GetChoices();
    for (unsigned i = 0; i < choices.GetCount(); ++i)
        labels.push_back(choices.GetLabel(i).ToStdWstring());
    return labels;
}

TEST_F(properties_panel_test, builds_both_sheets_in_table_order)
{
    EXPECT_EQ("panel", panel->GetName());
    EXPECT_EQ(frame, panel->GetParent());
    ASSERT_NE(nullptr, panel->image_sheet);
    ASSERT_NE(nullptr, panel->text_sheet);
    EXPECT_EQ(800, panel->image_sheet->GetId());
    EXPECT_EQ(900, panel->text_sheet->GetId());
    for (wxPropertyGrid* sheet : {panel->image_sheet, panel->text_sheet}) {
        EXPECT_EQ("wxPropertyGrid", sheet->GetName());
        EXPECT_EQ(panel, sheet->GetParent());
        EXPECT_TRUE(sheet->GetExtraStyle() & wxPG_EX_HELP_AS_TOOLTIPS);
    }

    // The label is what the user reads and the name is the key GetProperty looks up. They differ
    // in one row, where the label is "Text Label" and the name "Text"; code that looks rows up
    // must use the name.
    struct row {
        const char* label;
        const char* name;
        bool category;
    };
    const std::vector<row> image_rows = {
        {"Image Settings", "Image Settings", true}, {"Image File", "Image File", false},
        {"Visible", "Visible", false},              {"Width", "Width", false},
        {"Height", "Height", false},                {"X", "X", false},
        {"Y", "Y", false},                          {"Blending Options", "Blending Options", true},
        {"Blending Mask", "Blending Mask", false},  {"Blending Scale", "Blending Scale", false},
        {"Distance Scale", "Distance Scale", false},
    };
    const std::vector<row> text_rows = {
        {"Text Settings", "Text Settings", true}, {"Text Label", "Text", false},
        {"Text Font", "Text Font", false},        {"Text Size", "Text Size", false},
        {"Text Color", "Text Color", false},      {"Drop Shadow", "Drop Shadow", false},
        {"Transparency", "Transparency", false},
    };
    const auto check = [](wxPropertyGrid* sheet, const std::vector<row>& rows) {
        // Declared outside the loop so that the count can be compared at the end: a missing row
        // shows there, while the ASSERT inside stops a surplus row from being looked up past the
        // end of the table.
        std::size_t i = 0;
        for (wxPropertyGridIterator it = sheet->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it, ++i) {
            ASSERT_LT(i, rows.size());
            EXPECT_EQ(rows[i].label, (*it)->GetLabel());
            EXPECT_EQ(rows[i].name, (*it)->GetName());
            EXPECT_EQ(rows[i].category, (*it)->IsCategory()) << rows[i].label;
            // Categories sit at the top level; the rest under the category before them.
            if (!rows[i].category) {
                EXPECT_TRUE((*it)->GetParent()->IsCategory()) << rows[i].label;
            }
        }
        EXPECT_EQ(rows.size(), i);
    };
    check(panel->image_sheet, image_rows);
    check(panel->text_sheet, text_rows);

    EXPECT_EQ("All files (*.*)|*.*", panel->image_file_property->GetAttribute("Wildcard").GetString());
    EXPECT_EQ(wxPGEditor_ChoiceAndButton, panel->colour_property->GetEditorClass());
    // The order is part of the contract, not just the wording: blocks store the position, so a
    // label moved here would change what existing boards show in the row. Horizontal Cylinder, for
    // example, has to stay at 3.
    EXPECT_EQ((std::vector<std::wstring>{L"None", L"Radial", L"Vertical Cylinder", L"Horizontal Cylinder"}),
              choice_labels(panel->mask_property));
    EXPECT_EQ((std::vector<std::wstring>{L"Extra Light", L"Very Light", L"Light", L"Normal", L"Strong",
                                         L"Very Strong", L"Extra Strong"}),
              choice_labels(panel->blend_scale_property));
    EXPECT_EQ((std::vector<std::wstring>{L"150%", L"140%", L"130%", L"120%", L"110%", L"100%", L"90%", L"80%",
                                         L"70%"}),
              choice_labels(panel->distance_scale_property));
    EXPECT_EQ((std::vector<std::wstring>{L"Angostura", L"Soul", L"Steel", L"Venus", L"VSerif"}),
              choice_labels(panel->font_property));
    EXPECT_EQ((std::vector<std::wstring>{L"8", L"10", L"12", L"14", L"18", L"24", L"28", L"36", L"48", L"72"}),
              choice_labels(panel->size_property));
    EXPECT_EQ((std::vector<std::wstring>{L"10%", L"20%", L"30%", L"40%", L"50%", L"60%", L"70%", L"80%", L"90%",
                                         L"100%"}),
              choice_labels(panel->transparency_property));
}

TEST_F(properties_panel_test, a_fresh_panel_holds_the_initial_values)
{
    // A panel of its own: the frame's one has long been refreshed.
    auto* fresh = new mw_properties_panel(frame, frame->edits, frame->fonts);
    // Both sheets are visible until a refresh picks the one that fits the selection.
    EXPECT_TRUE(fresh->image_sheet->IsShown());
    EXPECT_TRUE(fresh->text_sheet->IsShown());
    EXPECT_EQ("", fresh->image_file_property->GetValueAsString());
    EXPECT_TRUE(fresh->visible_property->GetValue().GetBool());
    for (wxPGProperty* p : {fresh->width_property, fresh->height_property, fresh->x_property, fresh->y_property})
        EXPECT_EQ(1, p->GetValue().GetLong()) << p->GetName();
    for (wxPGProperty* p : {fresh->mask_property, fresh->blend_scale_property, fresh->distance_scale_property,
                            fresh->font_property, fresh->size_property, fresh->transparency_property})
        EXPECT_EQ(0, p->GetChoiceSelection()) << p->GetName();
    EXPECT_EQ("Text", fresh->text_property->GetValueAsString());
    EXPECT_TRUE(fresh->shadow_property->GetValue().GetBool());
    wxColour colour;
    // This operator takes the colour out of the variant; the value has no plain getter of its own
    // as numbers and strings do.
    colour << fresh->colour_property->GetValue();
    EXPECT_EQ(wxColour(255, 255, 255, 255), colour);
    // The panel is a child of the frame, which would otherwise keep this second one until it
    // closes. Windows go through Destroy, not delete, so that events still pending for them are
    // dealt with.
    fresh->Destroy();
}

TEST_F(properties_panel_test, shows_the_sheet_of_the_selected_kind_only)
{
    // Nothing is selected yet, so this refresh has to hide both sheets.
    show_board();
    EXPECT_FALSE(panel->image_sheet->IsShown());
    EXPECT_FALSE(panel->text_sheet->IsShown());

    add_picture(10, 20, 110, 70);
    EXPECT_TRUE(panel->image_sheet->IsShown());
    EXPECT_FALSE(panel->text_sheet->IsShown());

    add_caption(L"Hello");
    EXPECT_FALSE(panel->image_sheet->IsShown());
    EXPECT_TRUE(panel->text_sheet->IsShown());

    frame->edits.deselect_all();
    show_board();
    EXPECT_FALSE(panel->image_sheet->IsShown());
    EXPECT_FALSE(panel->text_sheet->IsShown());
}

TEST_F(properties_panel_test, refresh_loads_the_picture_fields)
{
    image_block& block = add_picture(300, 250, 100, 50);  // drawn right to left and bottom to top
    block.set_visible(false);
    block.set_mask_type(mask_kind::horizontal_cylinder);
    block.set_mask_scale(6);
    block.set_distance_scale(8);
    // The setters above change the block without telling the panel, so it is refreshed by hand.
    panel->refresh();
    EXPECT_EQ(block.file(), panel->image_file_property->GetValue().GetString().ToStdWstring());
    EXPECT_FALSE(panel->visible_property->GetValue().GetBool());
    // The sides are shown as lengths, 300 - 100 = 200, although the block runs backwards. X and Y
    // show the stored left and top, 300 and 250, not the smaller coordinates.
    EXPECT_EQ(200, shown_number(panel->width_property));
    EXPECT_EQ(200, shown_number(panel->height_property));
    EXPECT_EQ(300, shown_number(panel->x_property));
    EXPECT_EQ(250, shown_number(panel->y_property));
    EXPECT_EQ(3, panel->mask_property->GetChoiceSelection());
    EXPECT_EQ(6, panel->blend_scale_property->GetChoiceSelection());
    EXPECT_EQ(8, panel->distance_scale_property->GetChoiceSelection());
}

TEST_F(properties_panel_test, refresh_loads_the_caption_fields)
{
    // Each stored value is turned into the position of its choice: Steel is the third font, so 2;
    // size 36 is at 7; a transparency of 0.3 is the 30% at 2. The colour's 0.5 truncates to 127
    // and 0.2 gives 51.
    text_block& block = add_caption(L"Hello");
    block.font = frame->fonts.font_by_name(L"Steel");
    block.font_name = L"Steel";
    block.font_size = 36;
    block.transparency = 0.3f;
    block.shadow = 0;
    block.colour = {0.5f, 0.2f, 1.0f, 1.0f};
    panel->refresh();
    EXPECT_EQ("Hello", panel->text_property->GetValueAsString());
    EXPECT_EQ(2, panel->font_property->GetChoiceSelection());
    EXPECT_EQ(7, panel->size_property->GetChoiceSelection());
    EXPECT_EQ(2, panel->transparency_property->GetChoiceSelection());
    EXPECT_FALSE(panel->shadow_property->GetValue().GetBool());
    wxColour colour;
    colour << panel->colour_property->GetValue();
    EXPECT_EQ(wxColour(127, 51, 255, 255), colour);
}

TEST_F(properties_panel_test, values_outside_the_choices_leave_the_cell_empty)
{
    text_block& block = add_caption(L"Odd");
    // The name still says Venus, yet the font row must come out empty, so the row goes by the font
    // itself and not by its name.
    block.font = nullptr;
    // Size 16 lies between the choices 14 and 18, as 0.35 does between 30% and 40%. The picture's
    // numbers lie outside their lists: 9 with four masks, -1, and 9 where the last distance scale
    // is 8. None of them may be shown as the nearest choice.
    block.font_size = 16;
    block.transparency = 0.35f;
    image_block& picture = add_picture(0, 0, 10, 10);
    picture.set_mask_type(mask_of_number(9));
    picture.set_mask_scale(-1);
    picture.set_distance_scale(9);
    select(picture);
    for (wxPGProperty* p : {panel->mask_property, panel->blend_scale_property, panel->distance_scale_property}) {
        EXPECT_TRUE(p->IsValueUnspecified()) << p->GetName();
        EXPECT_EQ("", p->GetValueAsString()) << p->GetName();
    }
    select(block);
    for (wxPGProperty* p : {panel->font_property, panel->size_property, panel->transparency_property}) {
        EXPECT_TRUE(p->IsValueUnspecified()) << p->GetName();
        EXPECT_EQ("", p->GetValueAsString()) << p->GetName();
    }
    // The block keeps what it had until the user picks a choice.
    EXPECT_EQ(16, block.font_size);
    // Picking a choice from an empty cell works like any other edit: position 0 is size 8.
    EXPECT_TRUE(change_text(panel->size_property, 0L));
    EXPECT_EQ(8, block.font_size);
}

TEST_F(properties_panel_test, sizes_and_positions_are_checked_then_applied)
{
    // The corners are those expected after the edit. A side moves only the far edge: width 10000
    // from left 100 gives right 10100. A position moves both edges: X -10000 with a width of 200
    // gives right -9800. A refused value leaves the starting corners.
    struct edit {
        const char* property;
        long value;
        bool accepted;
        std::int32_t left, top, right, bottom;  // the block afterwards
    };
    const std::wstring sides = L" must be a whole number from 0 to 10000.";
    const std::wstring offsets = L" must be a whole number from -10000 to 10000.";
    // The block starts at 100..300 x 50..130.
    const edit cases[] = {
        {"Width", 10000, true, 100, 50, 10100, 130},
        {"Width", 10001, false, 100, 50, 300, 130},
        {"Width", -1, false, 100, 50, 300, 130},
        {"Width", 0, true, 100, 50, 100, 130},
        {"Height", 10000, true, 100, 50, 300, 10050},
        {"Height", 10001, false, 100, 50, 300, 130},
        {"Height", -1, false, 100, 50, 300, 130},
        {"Height", 7, true, 100, 50, 300, 57},
        {"X", -10000, true, -10000, 50, -9800, 130},
        {"X", -10001, false, 100, 50, 300, 130},
        {"X", 10001, false, 100, 50, 300, 130},
        {"Y", 10000, true, 100, 10000, 300, 10080},
        {"Y", -10001, false, 100, 50, 300, 130},
    };
    for (const edit& c : cases) {
        // A new block for each case, so no edit builds on the one before. The saved mark below
        // makes modified() answer for this one edit alone.
        image_block& block = add_picture(100, 50, 300, 130);
        frame->edits.mark_saved();
        wxPGProperty* property = panel->image_sheet->GetProperty(c.property);
        const long before = shown_number(property);
        const std::string what = std::string(c.property) + " " + std::to_string(c.value);
        // One side is made a std::string so that the text is compared; two plain char pointers
        // would compare addresses.
        const bool side = c.property == std::string("Width") || c.property == std::string("Height");
        if (c.accepted)
            EXPECT_TRUE(change_image(property, c.value)) << what;
        else
            expect_image_refused(property, c.value, wxString(c.property).ToStdWstring() + (side ? sides : offsets));
        EXPECT_EQ(c.left, block.left()) << what;
        EXPECT_EQ(c.top, block.top()) << what;
        EXPECT_EQ(c.right, block.right()) << what;
        EXPECT_EQ(c.bottom, block.bottom()) << what;
        // After a refusal the cell must go back to the number it had, or the sheet would show a
        // size the block does not have.
        EXPECT_EQ(c.accepted ? c.value : before, shown_number(property)) << what;
        // An accepted edit is a change to the board; a refused one is none.
        EXPECT_EQ(c.accepted, frame->modified()) << what;
    }
}

// Placements are worked out in 64 bits: near the ends of the int range the sheet refuses
// a value it takes elsewhere, where it once added in 32 bits and wrapped the block round.
TEST_F(properties_panel_test, a_placement_past_the_int_range_is_refused)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct edit {
        const char* name;
        std::int32_t left, top, right, bottom;  // the block before
        const char* property;
        long value;
        bool accepted;
    };
    // The blocks lie far from the view, where drawing them costs nothing.
    const std::int32_t far = highest - 200;
    // The far edge is the near one plus the new side. From highest - 6000 a width of 6000 ends
    // exactly at the largest int and is taken, while 10000 would end 4000 past it. A height of
    // 6001 is one too many.
    const edit cases[] = {
        {"wide past the right end", highest - 6000, far, highest - 5000, far + 100, "Width", 10000, false},
        {"wide to the right end", highest - 6000, far, highest - 5000, far + 100, "Width", 6000, true},
        {"tall past the bottom end", far, highest - 6000, far + 100, highest - 5000, "Height", 6001, false},
        {"moved with the widest width", lowest + 10, far, highest - 10, far + 100, "X", 100, false},
        {"moved with the tallest height", far, lowest + 10, far + 100, highest - 10, "Y", -100, true},
        {"moved down with the tallest height", far, lowest + 10, far + 100, highest - 10, "Y", 100, false},
    };
    for (const edit& c : cases) {
        SCOPED_TRACE(c.name);
        image_block& block = add_picture(c.left, c.top, c.right, c.bottom);
        frame->edits.mark_saved();
        // These values pass the range check of their own row, since 6001 and 10000 are allowed
        // sides. The refusal comes from the resulting placement and therefore has its own message.
        if (c.accepted)
            EXPECT_TRUE(change_image(panel->image_sheet->GetProperty(c.property), c.value));
        else
            expect_image_refused(panel->image_sheet->GetProperty(c.property), c.value, placement_refusal);
        EXPECT_EQ(c.accepted, frame->modified());
        if (!c.accepted) {
            EXPECT_EQ(c.left, block.left());
            EXPECT_EQ(c.top, block.top());
            EXPECT_EQ(c.right, block.right());
            EXPECT_EQ(c.bottom, block.bottom());
        }
    }
}

// Each sheet edit is a step named after its row; undoing it shows the old value again.
TEST_F(properties_panel_test, a_sheet_edit_is_one_step_that_undo_takes_back)
{
    image_block& block = add_picture(100, 50, 300, 130);
    text_block& caption = add_caption(L"Hello");
    // Each case selects the block it edits, because the other cases may have left the other kind
    // selected and its sheet hidden. The undone check looks at the block and mostly also at the
    // row, so a sheet that was not refreshed after Undo is caught. Row 1 of the items list is the
    // caption, after the picture.
    const struct {
        const char* name;
        std::function<bool()> change;
        const wchar_t* step;
        std::function<bool()> undone;
    } cases[] = {
        {"width", [&] { select(block); return change_image(panel->width_property, 50L); }, L"Picture Width",
         [&] { return block.right() == 300 && shown_number(panel->width_property) == 200; }},
        {"x", [&] { select(block); return change_image(panel->x_property, 7L); }, L"Picture Position",
         [&] { return block.left() == 100 && shown_number(panel->x_property) == 100; }},
        {"mask", [&] { select(block); return change_image(panel->mask_property, 3L); }, L"Picture Blending Mask",
         [&] { return block.mask_type() == mask_kind::radial && panel->mask_property->GetChoiceSelection() == 1; }},
        {"visible", [&] { select(block); return change_image(panel->visible_property, false); },
         L"Picture Visibility", [&] { return block.is_visible() && panel->visible_property->GetValue().GetBool(); }},
        {"text", [&] { select(caption); return change_text(panel->text_property, wxString("Bye")); },
         L"Caption Text",
         [&] { return caption.text == L"Hello" && frame->element_panel->list_ctrl->GetItemText(1) == "Hello"; }},
        {"colour", [&] {
             select(caption);
             wxVariant colour;
             colour << wxColour(0, 0, 0);
             return change_text(panel->colour_property, colour); },
         L"Caption Color", [&] { return caption.colour.red == 1.0f; }},
        {"size", [&] { select(caption); return change_text(panel->size_property, 0L); }, L"Caption Size",
         [&] { return caption.font_size == 72 && panel->size_property->GetChoiceSelection() == 9; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Marked before the edit, so that undoing it leads back to the saved state and modified()
        // has to turn false again.
        frame->edits.mark_saved();
        ASSERT_TRUE(c.change());
        EXPECT_EQ(c.step, frame->edits.undo_name());
        frame->edits.undo();
        EXPECT_TRUE(c.undone());
        EXPECT_FALSE(frame->modified());
    }
}

TEST_F(properties_panel_test, width_and_height_rebuild_the_cache_and_moves_do_not)
{
    // The cache holds the picture at the block's size. A new width or height makes it stale and
    // has to rebuild it at once, since the test asks for its size straight after the edit.
    image_block& block = add_picture(0, 0, 40, 20);
    ASSERT_TRUE(block.cache_is_current());
    EXPECT_TRUE(change_image(panel->width_property, 60L));
    EXPECT_TRUE(block.cache_is_current());
    EXPECT_EQ(60, block.cache().width());
    EXPECT_TRUE(change_image(panel->height_property, 30L));
    EXPECT_EQ(30, block.cache().height());
    // A move changes no side, so the 60 x 30 cache still fits. The right edge becomes 5 + 60 = 65
    // and the bottom 6 + 30 = 36.
    EXPECT_TRUE(change_image(panel->x_property, 5L));
    EXPECT_TRUE(change_image(panel->y_property, 6L));
    EXPECT_EQ(60, block.cache().width());
    EXPECT_EQ(30, block.cache().height());
    EXPECT_EQ(65, block.right());
    EXPECT_EQ(36, block.bottom());
}

TEST_F(properties_panel_test, moving_a_reversed_block_gives_it_a_positive_width)
{
    image_block& block = add_picture(50, 80, 10, 20);  // right of left, bottom above top
    // The width is the distance between the edges, 50 - 10 = 40, and is added to the new left: 5 +
    // 40 = 45. The height of 60 works the same way, from -7 to 53. Each edit straightens the
    // direction it moves in.
    EXPECT_TRUE(change_image(panel->x_property, 5L));
    EXPECT_EQ(5, block.left());
    EXPECT_EQ(45, block.right());
    EXPECT_TRUE(change_image(panel->y_property, -7L));
    EXPECT_EQ(-7, block.top());
    EXPECT_EQ(53, block.bottom());
}

TEST_F(properties_panel_test, blending_choices_and_visibility_are_applied)
{
    // Choices arrive as positions and are stored as such: distance scale 0 is the entry labelled
    // 150%, not a factor of zero.
    image_block& block = add_picture(0, 0, 40, 20);
    EXPECT_TRUE(change_image(panel->mask_property, 2L));
    EXPECT_EQ(mask_kind::vertical_cylinder, block.mask_type());
    EXPECT_TRUE(change_image(panel->blend_scale_property, 6L));
    EXPECT_EQ(6, block.mask_scale());
    EXPECT_TRUE(change_image(panel->distance_scale_property, 0L));
    EXPECT_EQ(0, block.distance_scale());
    EXPECT_TRUE(change_image(panel->visible_property, false));
    EXPECT_FALSE(block.is_visible());
    // Not among the choices: refused before anything reaches the block.
    expect_image_refused(panel->blend_scale_property, 7L, L"Blending Scale must be one of its listed choices.");
    expect_image_refused(panel->distance_scale_property, 9L, L"Distance Scale must be one of its listed choices.");
    // 7 and 9 are the first positions past the seven blending scales and the nine distance scales,
    // and the blocks must still hold the choices made before.
    EXPECT_EQ(6, block.mask_scale());
    EXPECT_EQ(0, block.distance_scale());
}

TEST_F(properties_panel_test, image_file_refuses_what_is_not_a_picture)
{
    image_block& block = add_picture(100, 50, 300, 130);
    const std::wstring old_path = block.file();
    write_bytes(work.file("anim.gif"), "GIF89a");
    const std::wstring folder = from_utf8(work.path());
    const std::wstring missing = from_utf8(work.file("missing.png"));
    const std::wstring gif = from_utf8(work.file("anim.gif"));
    // One path for each reason, so no two checks can stand in for each other. The missing file has
    // a supported ending, so only its absence counts against it; the GIF exists and begins like a
    // real one, so it is refused for its name.
    const struct {
        std::wstring path;
        std::wstring reason;
    } refused[] = {
        {folder, folder + L" is a folder, not a picture file."},
        {missing, L"There is no file " + missing + L"."},
        {gif, L"Unsupported image file: " + gif +
                  L".\nThe file name must end in .png, .jpg, .jpeg, .tga or .bmp."},
    };
    for (const auto& [path, reason] : refused) {
        expect_image_refused(panel->image_file_property, wxString(path), reason);
        EXPECT_EQ(old_path, block.file());
        // The row goes back to the path in use, so what it shows stays the file of the block.
        EXPECT_EQ(old_path, panel->image_file_property->GetValue().GetString().ToStdWstring());
        EXPECT_EQ(300, block.right());
    }
}

TEST_F(properties_panel_test, image_file_loads_the_picture_where_the_old_one_was)
{
    // The reference returned is dropped on purpose: the edit puts another block on the board in
    // this one's place, and the test fetches that one below.
    add_picture(100, 50, 300, 131);  // 200 x 81, centre (200, 90)
    // The ending is in capitals, so the check of file names has to ignore case. The odd width of
    // 41 brings out the rounding of the centre.
    const std::wstring path = make_picture("photo.JPG", 41, 30);
    EXPECT_TRUE(change_image(panel->image_file_property, wxString(path)));
    // The block read from the new file takes the old one's place; the old one waits for Undo.
    ASSERT_EQ(1u, frame->board.image_blocks->size());
    const image_block& block = *frame->board.image_blocks->blocks()[0];
    EXPECT_EQ(&block, testing::selected_picture(frame->edits));
    EXPECT_EQ(path, block.file());
    // Centred on (200, 90) at the picture's own size; halves round toward zero.
    EXPECT_EQ(200 - 41 / 2, block.left());
    EXPECT_EQ(200 - 41 / 2 + 41, block.right());
    EXPECT_EQ(90 - 15, block.top());
    EXPECT_EQ(90 + 15, block.bottom());
    EXPECT_EQ(41, shown_number(panel->width_property));
    EXPECT_EQ(30, shown_number(panel->height_property));
    EXPECT_EQ(180, shown_number(panel->x_property));
    EXPECT_TRUE(frame->modified());
}

TEST_F(properties_panel_test, image_file_that_cannot_be_read_keeps_the_block)
{
    image_block& block = add_picture(100, 50, 300, 130);
    const std::wstring old_path = block.file();
    // The file exists and its name ends in .png, so the sheet's own check lets it through and the
    // failure comes from reading it. The block, the row and the saved state must then be as if
    // nothing had been tried.
    write_bytes(work.file("broken.png"), "not a png at all");
    frame->edits.mark_saved();
    // Read and found damaged only after the sheet took the path: told as Insert Image tells it.
    wxTEST_DIALOG(change_image(panel->image_file_property, wxString(from_utf8(work.file("broken.png")))),
                  expect_message("Load Error", wxString(L"Unsupported image file: " +
                                                         from_utf8(work.file("broken.png")) + L".")));
    EXPECT_EQ(old_path, block.file());
    EXPECT_EQ(100, block.left());
    EXPECT_EQ(300, block.right());
    EXPECT_EQ(old_path, panel->image_file_property->GetValue().GetString().ToStdWstring());
    EXPECT_FALSE(frame->modified());
}

TEST_F(properties_panel_test, caption_text_is_limited_and_rebuilds_the_items_list)
{
    text_block& block = add_caption(L"Hello");
    wxListCtrl* list = frame->element_panel->list_ctrl;
    ASSERT_EQ(1, list->GetItemCount());

    // The longest caption allowed, in full: it has to reach both the block and the items list
    // uncut. One character more is refused, and the block keeps this text.
    const std::wstring longest(2048, L'w');
    EXPECT_TRUE(change_text(panel->text_property, wxString(longest)));
    EXPECT_EQ(longest, block.text);
    EXPECT_EQ(longest, list->GetItemText(0).ToStdWstring());

    expect_text_refused(panel->text_property, wxString(std::wstring(2049, L'w')),
                        L"A caption holds at most 2048 characters; this one has 2049.");
    EXPECT_EQ(longest, block.text);

    // Letters outside ASCII must come through the sheet and the list unchanged.
    EXPECT_TRUE(change_text(panel->text_property, wxString(L"Gr\u00fc\u00dfe")));
    EXPECT_EQ(L"Gr\u00fc\u00dfe", block.text);
    EXPECT_EQ(L"Gr\u00fc\u00dfe", list->GetItemText(0).ToStdWstring());
    // The caption is not re-centred by an edit.
    EXPECT_EQ(text_block_list::added_font_size, block.font_size);
}

TEST_F(properties_panel_test, caption_style_edits_are_applied)
{
    text_block& block = add_caption(L"Hello");
    const int x = block.x, y = block.y;
    wxListCtrl* list = frame->element_panel->list_ctrl;
    // A marker the list would lose if it were rebuilt.
    list->SetItemText(0, "marker");

    // Positions again, not values: 4 is size 18, 2 is 30% and, for the font, 4 is VSerif. The font
    // row has to set the font and its name together.
    EXPECT_TRUE(change_text(panel->size_property, 4L));
    EXPECT_EQ(18, block.font_size);
    EXPECT_TRUE(change_text(panel->transparency_property, 2L));
    EXPECT_EQ(0.3f, block.transparency);
    EXPECT_TRUE(change_text(panel->font_property, 4L));
    EXPECT_EQ(L"VSerif", block.font_name);
    EXPECT_EQ(frame->fonts.font_by_name(L"VSerif"), block.font);
    EXPECT_TRUE(change_text(panel->shadow_property, false));
    EXPECT_EQ(0, block.shadow);
    wxVariant colour;
    // The alpha of 17 must not reach the caption, whose colour stays fully opaque; see-through
    // captions are set by the transparency row. 51 is one fifth of 255 and shows that bytes are
    // scaled to 0 to 1.
    colour << wxColour(255, 51, 0, 17);
    EXPECT_TRUE(change_text(panel->colour_property, colour));
    EXPECT_EQ(1.0f, block.colour.red);
    EXPECT_EQ(static_cast<float>(51 / 255.0), block.colour.green);
    EXPECT_EQ(0.0f, block.colour.blue);
    EXPECT_EQ(1.0f, block.colour.alpha);

    // The first position past each list: five fonts, ten sizes, ten transparency steps.
    expect_text_refused(panel->font_property, 5L, L"Text Font must be one of its listed choices.");
    expect_text_refused(panel->size_property, 10L, L"Text Size must be one of its listed choices.");
    expect_text_refused(panel->transparency_property, 10L, L"Transparency must be one of its listed choices.");
    EXPECT_EQ(L"VSerif", block.font_name);
    EXPECT_EQ(18, block.font_size);
    EXPECT_EQ(0.3f, block.transparency);

    EXPECT_EQ(x, block.x);
    EXPECT_EQ(y, block.y);
    // The marker is still there, so none of these style edits rebuilt the list. It shows the
    // caption's text, which they do not touch.
    EXPECT_EQ("marker", list->GetItemText(0));
}

// Several pictures: the values they share, an empty cell where they differ, and a change
// that goes to every one of them as one step. Pictures with captions: only the count.
TEST_F(properties_panel_test, several_items_show_their_shared_values_and_take_a_change_together)
{
    image_block& wide = add_picture(100, 50, 300, 130);
    image_block& narrow = add_picture(100, 200, 150, 280);
    frame->edits.select(item_selection{testing::id_of(frame->board, wide), testing::id_of(frame->board, narrow)});
    show_board();
    ASSERT_TRUE(panel->image_sheet->IsShown());
    EXPECT_FALSE(panel->text_sheet->IsShown());
    EXPECT_FALSE(panel->items_label->IsShown());
    // Both pictures begin at X 100, so that number is shown. Their widths are 200 and 50 and their
    // tops 50 and 200, so those cells are empty.
    EXPECT_EQ(100, shown_number(panel->x_property));
    EXPECT_TRUE(panel->width_property->IsValueUnspecified());
    EXPECT_TRUE(panel->y_property->IsValueUnspecified());
    EXPECT_FALSE(panel->mask_property->IsValueUnspecified());

    EXPECT_TRUE(change_image(panel->width_property, 70L));
    EXPECT_EQ(70, wide.width());
    EXPECT_EQ(70, narrow.width());
    EXPECT_EQ(L"Picture Width", frame->edits.undo_name());
    EXPECT_FALSE(panel->width_property->IsValueUnspecified());
    EXPECT_EQ(70, shown_number(panel->width_property));
    // One undo gives each picture its own old width back, 200 and 50, so the step has to remember
    // a value for each picture and not one for all.
    frame->edits.undo();
    EXPECT_EQ(200, wide.width());
    EXPECT_EQ(50, narrow.width());

    text_block& caption = add_caption(L"Hello");
    // Adding the caption selected it alone, so the pictures have to be selected again along with
    // it.
    frame->edits.select(item_selection{testing::id_of(frame->board, wide), testing::id_of(frame->board, narrow),
                                       testing::id_of(frame->board, caption)});
    show_board();
    EXPECT_FALSE(panel->image_sheet->IsShown());
    EXPECT_FALSE(panel->text_sheet->IsShown());
    EXPECT_TRUE(panel->items_label->IsShown());
    EXPECT_EQ("3 items selected", panel->items_label->GetLabel());
}

TEST_F(properties_panel_test, with_nothing_selected_edits_reach_no_block)
{
    image_block& picture = add_picture(100, 50, 300, 130);
    text_block& caption = add_caption(L"Hello");
    frame->edits.deselect_all();
    show_board();
    frame->edits.mark_saved();
    // A negative width and an overlong text are normally refused with a message. With no block to
    // check them against, the sheet accepts them without one and they go nowhere.
    EXPECT_TRUE(change_image(panel->width_property, -5L));
    EXPECT_TRUE(change_text(panel->text_property, wxString(std::wstring(3000, L'x'))));
    EXPECT_EQ(300, picture.right());
    EXPECT_EQ(L"Hello", caption.text);
    EXPECT_FALSE(frame->modified());
}

// What a user types into a number row, committed as Enter commits it: whole numbers only.
// The stock row dropped a typed '.', so "3.5" became 35.
TEST_F(properties_panel_test, typed_numbers_must_be_whole)
{
    // Blanks around the number and a leading plus or minus are fine. Exponents, hexadecimal,
    // decimal points and commas are not, and neither is an empty field. The twenty nines do not
    // fit in 64 bits and must be refused, not wrapped; 10001 is whole but outside the range and
    // gets the same message.
    const struct {
        const char* typed;
        bool accepted;
        std::int32_t left;  // afterwards; the block starts at 100
    } cases[] = {
        {"3.5", false, 100}, {"35", true, 35},      {" 42 ", true, 42},  {"+7", true, 7},    {"-12", true, -12},
        {"1e3", false, 100}, {"0x10", false, 100},  {"abc", false, 100}, {"", false, 100},  {"3,5", false, 100},
        {"99999999999999999999", false, 100},       {"10001", false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        image_block& block = add_picture(100, 50, 300, 130);
        wxPropertyGrid* sheet = panel->image_sheet;
        // Selecting the row with focus makes its editor, so the text field does not exist before
        // this call.
        ASSERT_TRUE(sheet->SelectProperty(panel->x_property, true));
        auto* field = wxDynamicCast(sheet->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(nullptr, field);
        field->ChangeValue(c.typed);
        // ChangeValue sends no text event, so the sheet has to be told that the field was edited;
        // otherwise the commit would find nothing to do.
        sheet->EditorsValueWasModified();
        if (c.accepted) {
            sheet->CommitChangesFromEditor();
        } else {
            wxTEST_DIALOG(sheet->CommitChangesFromEditor(),
                          expect_message(property_sheet::refusal_caption,
                                         "X must be a whole number from -10000 to 10000."));
            // The field shows the value kept, not the text refused.
            EXPECT_EQ("100", field->GetValue());
        }
        EXPECT_EQ(c.left, block.left());
        EXPECT_EQ(c.left, shown_number(panel->x_property));
        // Closes the editor, so that the next case starts with a new one for its own block.
        sheet->ClearSelection();
    }
}

// Text typed into a field goes to the picture it was typed for, or nowhere, whichever way
// the selection moves before the field is left.
TEST_F(properties_panel_test, text_typed_before_the_selection_moves_never_reaches_the_new_item)
{
    auto picture_ref = [&](const image_block& block) {
        const item_id id = testing::id_of(frame->board, block);
        EXPECT_TRUE(id) << "not on the board";
        return id;
    };
    // A press and release as the canvas takes them: the item under the point selected alone.
    auto click = [&](std::int32_t x, std::int32_t y) { frame->edits.select(frame->board.item_at(x, y)); };
    // Each way ends with the other picture selected while the typed text is still uncommitted. The
    // one pixel added to the corner puts the press just inside the picture.
    const struct {
        const char* name;
        std::function<void(image_block& other)> move;
    } ways[] = {
        {"a press on the other picture", [&](image_block& other) { click(other.left() + 1, other.top() + 1); }},
        {"the other picture chosen in the board items list", [&](image_block& other) {
             frame->edits.select(picture_ref(other));
         }},
        {"Edit > Deselect All, then a press", [&](image_block& other) {
             frame->ProcessCommand(id_deselect_all);
             click(other.left() + 1, other.top() + 1);
         }},
        {"undoing the other picture's move", [&](image_block& other) {
             frame->edits.select(picture_ref(other));
             // Moves the other picture two pixels to the right and ends the gesture, which makes a
             // step; undoing that changes the board while the field is still open.
             move_gesture drag(frame->edits, other.left() + 1, other.top() + 1);
             drag.to(frame->edits, other.left() + 3, other.top() + 1);
             drag.end(frame->edits);
             frame->edits.undo();
         }},
    };
    // The other picture's X differs from the field's, or is the same.
    for (const std::int32_t other_left : {600, 100})
    for (const auto& way : ways) {
        SCOPED_TRACE(::testing::Message() << way.name << ", the other picture at X " << other_left);
        image_block& other = add_picture(other_left, 400, other_left + 100, 480);
        image_block& typed_for = add_picture(100, 50, 300, 130);
        wxPropertyGrid* sheet = panel->image_sheet;
        ASSERT_TRUE(sheet->SelectProperty(panel->x_property, true));
        auto* field = wxDynamicCast(sheet->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(nullptr, field);
        field->ChangeValue("35");
        sheet->EditorsValueWasModified();

        way.move(other);
        // Checks that the way really moved the selection, since the rest would prove nothing if it
        // had not.
        ASSERT_EQ(&other, testing::selected_picture(frame->edits));
        // Leaving the field, as focus moving to the board or list does.
        sheet->CommitChangesFromEditor();
        wxYield();
        EXPECT_EQ(other_left, other.left());
        // Both outcomes are allowed: the text may have been committed to its own picture as the
        // selection moved, or dropped.
        EXPECT_TRUE(typed_for.left() == 100 || typed_for.left() == 35) << typed_for.left();
        EXPECT_EQ(other_left, shown_number(panel->x_property));
        sheet->ClearSelection();
    }

    // A caption's text the same way, the other caption chosen in the board items list.
    text_block& other = add_caption(L"Other");
    text_block& typed_for = add_caption(L"Typed for");
    wxPropertyGrid* sheet = panel->text_sheet;
    ASSERT_TRUE(sheet->SelectProperty(panel->text_property, true));
    auto* field = wxDynamicCast(sheet->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(nullptr, field);
    field->ChangeValue("Typed");
    sheet->EditorsValueWasModified();
    // The caption added first is at position 0, so this selects the other one while the field
    // still holds text typed for the second.
    frame->edits.select(frame->board.text_blocks->id_at(0));
    ASSERT_EQ(&other, testing::selected_caption(frame->edits));
    sheet->CommitChangesFromEditor();
    wxYield();
    EXPECT_EQ(L"Other", other.text);
    EXPECT_TRUE(typed_for.text == L"Typed for" || typed_for.text == L"Typed") << to_utf8(typed_for.text);
}

// Whatever clears the selection empties the panel, and a sheet left behind edits nothing.
TEST_F(properties_panel_test, clearing_the_selection_clears_the_sheet)
{
    const struct {
        const char* name;
        std::function<void()> clear;
    } ways[] = {
        {"Edit > Deselect All", [&] { frame->ProcessCommand(id_deselect_all); }},
        {"a press on empty board", [&] {
             // The last pixel of the board, far from the picture inserted near its other corner,
             // so no item is found there and the selection becomes empty.
             frame->edits.select(frame->board.item_at(frame->board.board_width - 1, frame->board.board_height - 1));
         }},
        {"Edit > Delete Selected", [&] { frame->ProcessCommand(id_delete_selected); }},
        {"Delete in the board items list", [&] {
             wxListCtrl* list = frame->element_panel->list_ctrl;
             // Built and sent by hand, because the list gets no real key press in a test. It goes
             // through the list's own handler, as a pressed key would.
             wxListEvent key(wxEVT_LIST_KEY_DOWN, list->GetId());
             key.m_code = WXK_DELETE;
             key.SetEventObject(list);
             list->GetEventHandler()->ProcessEvent(key);
         }},
        {"undoing the insert", [&] { frame->edits.undo(); }},
    };
    const std::wstring path = make_picture("clear.png", 40, 30);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Inserted through the edits, unlike add_picture, so that the insert is a step Undo can
        // take back. The sheet shown next proves that the picture was selected.
        ASSERT_TRUE(frame->edits.insert_picture(path, 60, 60));
        ASSERT_TRUE(panel->image_sheet->IsShown());
        frame->edits.mark_saved();
        const board_document& board = frame->board;
        way.clear();
        // Counted after the clearing, because some ways remove the picture and others leave it on
        // the board for the next rounds. The edit that follows must change neither the number nor
        // any width; the pictures are inserted 40 wide, so a 5 could come only from that edit.
        const std::size_t pictures = board.image_blocks->size();
        EXPECT_EQ(nullptr, testing::selected_picture(frame->edits));
        EXPECT_FALSE(panel->image_sheet->IsShown());
        EXPECT_FALSE(panel->text_sheet->IsShown());
        // An edit reaching the hidden sheet changes no block.
        change_image(panel->width_property, 5L);
        for (const auto& block : board.image_blocks->blocks())
            EXPECT_NE(5, block->width());
        EXPECT_EQ(pictures, board.image_blocks->size());
    }
}

TEST_F(properties_panel_test, the_label_column_shows_every_label_and_is_remembered)
{
    // A large frame and a narrow panel, so the labels need a good part of the 180 pixels and the
    // column has to be fitted to them.
    frame->SetSize(wxRect(0, 0, 1000, 700));
    panel->SetSize(180, 300);
    wxYield();
    // Every label of both sheets fits left of the column edge.
    for (property_sheet* sheet : {panel->image_sheet, panel->text_sheet})
        for (wxPropertyGridIterator it = sheet->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
            // A label starts after the sheet's margin, so its end is the margin plus the width of
            // its text.
            const int label_end = sheet->GetTextExtent((*it)->GetLabel()).x + sheet->GetMarginWidth();
            EXPECT_LT(label_end, sheet->GetSplitterPosition()) << (*it)->GetLabel();
        }
    const int fitted = panel->label_width();
    EXPECT_EQ(fitted, panel->image_sheet->GetSplitterPosition());
    EXPECT_EQ(fitted, panel->text_sheet->GetSplitterPosition());

    // Narrower than the labels is not taken; wider is, and survives a narrow moment.
    panel->set_label_width(10);
    EXPECT_EQ(fitted, panel->label_width());
    panel->set_label_width(fitted + 23);
    // At 40 pixels the panel has no room for the column asked for. The width chosen has to be kept
    // apart from where the splitter can stand at the moment, or it would be lost here.
    panel->SetSize(40, 300);
    wxYield();
    panel->SetSize(300, 300);
    wxYield();
    EXPECT_EQ(fitted + 23, panel->image_sheet->GetSplitterPosition());
    EXPECT_EQ(fitted + 23, panel->text_sheet->GetSplitterPosition());

    // Kept in settings.xml with the layout and brought back at the next start.
    frame->save_window_layout();
    close_frame();
    ASSERT_TRUE(start_shown_frame());
    panel = frame->properties_panel;
    EXPECT_EQ(fitted + 23, panel->label_width());
    EXPECT_EQ(fitted + 23, panel->image_sheet->GetSplitterPosition());
}

TEST_F(properties_panel_test, both_sheets_follow_the_panel_size)
{
    // The sheets lie on top of each other at the same place and size, so swapping them when the
    // selection changes needs no new layout.
    panel->SetSize(333, 222);
    wxYield();
    EXPECT_EQ(wxSize(333, 222), panel->image_sheet->GetSize());
    EXPECT_EQ(wxSize(333, 222), panel->text_sheet->GetSize());
    EXPECT_EQ(wxPoint(0, 0), panel->image_sheet->GetPosition());
}

// A caption's colour and a picture's file are edited through a list or a "..." button.
// A thawed sheet makes the selected row's editor again: sized with the pane, that gave
// GTK a new layout to do, which sized the pane again, for ever; the row showed nothing.
TEST_F(properties_panel_test, rows_with_a_button_keep_their_editor_while_the_pane_is_sized)
{
    add_caption(L"Hello");
    image_block& picture = add_picture(100, 50, 300, 130);
    // The row's value may change by selection, so each case selects its block first; the sheet
    // must be shown before the row can have an editor.
    const struct {
        const char* name;
        std::function<void()> select;
        property_sheet* sheet;
        wxPGProperty* row;
    } rows[] = {
        {"Text Color", [&] { select(*frame->board.text_blocks->blocks().back()); }, panel->text_sheet,
         panel->colour_property},
        {"Image File", [&] { select(picture); }, panel->image_sheet, panel->image_file_property},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.select();
        ASSERT_TRUE(r.sheet->SelectProperty(r.row, true));
        // The weak reference turns null when the window is destroyed. A plain pointer could still
        // compare equal if a new editor were made at the same address.
        wxWeakRef<wxWindow> editor(r.sheet->GetEditorControl());
        ASSERT_TRUE(editor) << "no editor for the row";
        EXPECT_NE(nullptr, wxDynamicCast(r.sheet->GetEditorControlSecondary(), wxButton)) << "no \"...\" button";
        panel->SendSizeEvent();
        const bool kept = editor && editor.get() == r.sheet->GetEditorControl();
        if (!kept)
            r.sheet->ClearSelection();  // or the test would wait on the layout loop for ever
        ASSERT_TRUE(kept) << "the pane's size made the row's editor again";
        testing::settle(frame, 20);
        ASSERT_TRUE(editor) << "the row's editor was made again while the pane settled";
        // The colour row is edited in a drop-down list and the file row in a text field, so the
        // text shown is read from different classes. It must match the row's value and not be
        // empty.
        const wxString shown = r.row == panel->colour_property
            ? wxDynamicCast(editor.get(), wxOwnerDrawnComboBox)->GetValue()
            : wxDynamicCast(editor.get(), wxTextCtrl)->GetValue();
        EXPECT_EQ(r.row->GetValueAsString(), shown);
        EXPECT_FALSE(shown.empty());
        r.sheet->ClearSelection();
    }
}

// Driven as a user drives the rows: a colour picked from the list, a file typed for a
// placeholder; each is one step that Undo takes back.
TEST_F(properties_panel_test, a_colour_or_a_file_chosen_in_its_row_is_one_step)
{
    text_block& caption = add_caption(L"Hello");
    wxPropertyGrid* sheet = panel->text_sheet;
    // Reads the caption each time it is called, so one lambda gives the colour before the pick,
    // after it and after the undo. Bytes are compared, which keeps float rounding out of it.
    const auto rgb = [&caption] {
        return std::vector<int>{colour_byte(caption.colour.red), colour_byte(caption.colour.green),
                                colour_byte(caption.colour.blue)};
    };
    const std::vector<int> before = rgb();

    ASSERT_TRUE(sheet->SelectProperty(panel->colour_property, true));
    auto* list = wxDynamicCast(sheet->GetEditorControl(), wxOwnerDrawnComboBox);
    ASSERT_NE(nullptr, list);
    const int red = list->FindString("Red");
    ASSERT_NE(wxNOT_FOUND, red);
    list->SetSelection(red);
    // SetSelection sends no event, so the one a user's pick would cause is made here, with the
    // position in its integer, and handed to the list.
    wxCommandEvent picked(wxEVT_COMBOBOX, list->GetId());
    picked.SetEventObject(list);
    picked.SetInt(red);
    list->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ((std::vector<int>{255, 0, 0}), rgb());
    EXPECT_EQ(L"Caption Color", frame->edits.undo_name());
    frame->edits.undo();
    EXPECT_EQ(before, rgb());
    // The caption was put on the board without a step, so an empty undo list proves that the pick
    // made exactly one.
    EXPECT_FALSE(frame->edits.can_undo());

    sheet->ClearSelection();

    image_block& missing = add_picture(100, 50, 300, 130);
    // Makes the block stand for a picture whose file is missing; it keeps its place on the board.
    missing.become_placeholder(config_element(L"block"));
    show_board();
    const std::wstring found = make_picture("found.png", 40, 20);
    ASSERT_TRUE(panel->image_sheet->SelectProperty(panel->image_file_property, true));
    auto* field = wxDynamicCast(panel->image_sheet->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(nullptr, field);
    field->ChangeValue(wxString(found));
    panel->image_sheet->EditorsValueWasModified();
    panel->image_sheet->CommitChangesFromEditor();
    // Fetched from the board again, because choosing a file puts a newly read block in the old
    // one's place.
    const image_block& given = *frame->board.image_blocks->blocks().back();
    EXPECT_FALSE(given.placeholder());
    EXPECT_EQ(found, given.file());
    // It takes the place saved for the missing picture.
    EXPECT_EQ(100, given.left());
    EXPECT_EQ(300, given.right());
    EXPECT_EQ(L"Picture File", frame->edits.undo_name());
    frame->edits.undo();
    EXPECT_TRUE(frame->board.image_blocks->blocks().back()->placeholder());
    EXPECT_FALSE(frame->edits.can_undo());
}

// A caption edited in its sheet, then a picture in its own, both undone: the sheets swap
// with the focus inside them. The focus stays on a window that is shown, from which the
// frame's own shortcuts still work (Ctrl+Y did nothing once GTK had no focus left).
TEST_F(properties_panel_test, undoing_edits_of_both_kinds_leaves_the_focus_where_shortcuts_work)
{
    text_block& caption = add_caption(L"Hello");
    image_block& picture = add_picture(100, 50, 300, 130);
    // Selects the row, moves the focus into its field and commits the text. The focus matters
    // here, because the sheet is hidden later with that field inside it. An ASSERT in here ends
    // the lambda only, so the results are checked again below.
    const auto type = [](wxPropertyGrid* sheet, wxPGProperty* row, const char* text) {
        ASSERT_TRUE(sheet->SelectProperty(row, true));
        auto* field = wxDynamicCast(sheet->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(nullptr, field);
        field->SetFocus();
        field->ChangeValue(text);
        sheet->EditorsValueWasModified();
        sheet->CommitChangesFromEditor();
    };
    select(caption);
    testing::settle(frame);
    type(panel->text_sheet, panel->text_property, "Bye");
    select(picture);
    testing::settle(frame);
    type(panel->image_sheet, panel->x_property, "35");
    ASSERT_EQ(35, picture.left());
    ASSERT_EQ(L"Bye", caption.text);
    // The steps are taken back newest first: the picture's X, then the caption's text. The second
    // undo therefore concerns the other sheet from the one edited last.
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(frame->ProcessCommand(id_undo));
        testing::settle(frame);
    }
    ASSERT_EQ(L"Hello", caption.text);
    // FindFocus gives null when no window of the program has the focus, and then no key could
    // reach the frame's shortcuts.
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(nullptr, focus) << "nothing has the focus";
    EXPECT_TRUE(focus->IsShownOnScreen()) << "the focus is in a hidden window";

    // Ctrl+Y as GTK hands it to the window with the focus.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    // The key fields are filled in directly, since no real key is pressed. The event starts at the
    // focused window and travels up through its parents to the frame.
    key.m_keyCode = 'Y';
    key.m_controlDown = true;
    key.SetEventObject(focus);
    focus->GetEventHandler()->ProcessEvent(key);
    // Redo brings back the step undone last, which is the caption's, so one key press is enough to
    // see that the shortcut arrived.
    EXPECT_EQ(L"Bye", caption.text);
}

} // namespace
} // namespace quorvel

/*
 * Drives the two board size dialogs as a user would and checks what they hold, refuse and return.
 * A fixture makes both under one frame; helpers send button, list and key events, mostly inside a
 * real modal loop that run_modal starts and guards against hanging. The fields hold what was
 * typed, while the members `width`, `height` and `colour` take it over when OK accepts it, so many
 * tests compare the two. An accepted size ends the loop with 1, a cancelled one with 0, and -1
 * means a dialog that the steps left open.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "support/modal_hook.h"

namespace quorvel {
namespace {

struct shown_box {
    wxString caption;
    wxString message;
    long style = 0;
};

// Answers a message box with OK and notes what it said.
class expect_box : public wxExpectModalBase<wxMessageDialog, expect_box> {
public:
    // Borrows the vector, which must outlive the expectation. OnInvoked is const, so what it notes
    // has to go through this pointer.
    explicit expect_box(std::vector<shown_box>* seen) : seen(seen) {}

protected:
    // Called instead of showing the box; the returned OK is what the dialog under test gets from
    // its ShowModal.
    int OnInvoked(wxMessageDialog* box) const override
    {
        seen->push_back({box->GetCaption(), box->GetMessage(), box->GetMessageDialogStyle()});
        return wxID_OK;
    }

private:
    std::vector<shown_box>* seen;
};

// Compared as a whole, line break included. The two texts differ, so a test can tell which field
// was refused.
const wxString width_message =
    "The width you've specified is not in the allowed range.\nThe width must be from 64 to 16384 pixels.";
const wxString height_message =
    "The height you've specified is not in the allowed range.\nThe height must be from 64 to 16384 pixels.";

// Sent to the button itself, from where a command event travels up to the dialog. The event object
// must be set, because the dialog tells its buttons by where the click came from, not by the id.
void click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

struct modal_run {
    // A value that is none of the results 1, 0 and -1 used in these tests, so a loop that did not
    // run cannot pass for one that did.
    int result = -2;
    bool open_after_steps = false;  // the steps did not end the modal loop
};

// Shows the dialog modally and runs the steps inside its loop. A dialog the
// steps left open is ended with -1, so a failing test cannot hang.
modal_run run_modal(board_size_dialog& dialog, const std::function<void()>& steps)
{
    modal_run run;
    // Queued before ShowModal, which does not return until the loop ends; the loop then picks the
    // call up. Capturing by reference works because this function is still waiting in ShowModal
    // when the steps run.
    dialog.CallAfter([&] {
        steps();
        // Ending a dialog clears its modal state at once, so this tells whether OK or Cancel took
        // effect during the steps. EndModal may be called only while the state is set.
        run.open_after_steps = dialog.IsModal();
        if (run.open_after_steps)
            dialog.EndModal(-1);
    });
    run.result = dialog.ShowModal();
    return run;
}

// Presses OK and collects the message boxes it shows (at most one expected).
std::vector<shown_box> press_ok(board_size_dialog& dialog)
{
    std::vector<shown_box> seen;
    // Optional, so that accepting without a box is no failure here. An empty result means no
    // complaint, and the caller decides which outcome it wants.
    wxTEST_DIALOG(click(dialog.ok_button), expect_box(&seen).Optional());
    return seen;
}

// Packs the colour as a board stores it, alpha in the top byte, then red, green and blue. An
// opaque 10, 20, 30 gives 0xFF0A141E.
std::uint32_t picker_word(const wxColourPickerCtrl* picker)
{
    const wxColour colour = picker->GetColour();
    return std::uint32_t(colour.Alpha()) << 24 | std::uint32_t(colour.Red()) << 16 |
           std::uint32_t(colour.Green()) << 8 | std::uint32_t(colour.Blue());
}

class project_dialogs_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent of both dialogs. It owns them, so the tests do not delete them.
        frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
        new_project = new mw_new_project(frame);
        settings = new mw_project_settings(frame);
    }
    void TearDown() override
    {
        // Destroying a top-level window is put off until the event loop gets to it. The yield lets
        // that happen before the next test makes its own frame.
        frame->Destroy();
        wxYield();
    }

    wxFrame* frame = nullptr;
    mw_new_project* new_project = nullptr;
    mw_project_settings* settings = nullptr;
};

TEST_F(project_dialogs_test, both_dialogs_have_the_same_layout_under_their_own_titles)
{
    EXPECT_EQ(new_project->GetTitle(), "New Project...");
    EXPECT_EQ(settings->GetTitle(), "Project Settings...");
    // The casts give both pointers the same type, which the braced list needs. The tests below
    // that cover both dialogs loop in the same way.
    for (board_size_dialog* dialog : {static_cast<board_size_dialog*>(new_project),
                                      static_cast<board_size_dialog*>(settings)}) {
        SCOPED_TRACE(dialog->GetTitle().utf8_str());
        EXPECT_EQ(dialog->GetParent(), frame);
        EXPECT_EQ(dialog->GetName(), "dialog");
        EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_FALSE(dialog->IsShown());

        EXPECT_EQ(dialog->ok_button->GetLabel(), "&OK");
        // With the stock id, wxDialog's own handling could accept and close the dialog without the
        // range check.
        EXPECT_NE(dialog->ok_button->GetId(), wxID_OK);
        EXPECT_EQ(dialog->GetDefaultItem(), dialog->ok_button);
        EXPECT_EQ(dialog->cancel_button->GetLabel(), "&Cancel");
        // The stock id is what lets Escape find this button.
        EXPECT_EQ(dialog->cancel_button->GetId(), wxID_CANCEL);
        EXPECT_EQ(dialog->ok_button->GetName(), "button");
        EXPECT_EQ(dialog->cancel_button->GetName(), "button");

        for (wxTextCtrl* field : {dialog->width_field, dialog->height_field}) {
            EXPECT_EQ(field->GetName(), "text");
            EXPECT_FALSE(field->IsMultiLine());
        }
        EXPECT_EQ(dialog->colour_picker->GetName(), "colourpicker");

        // The labels, in order, with the controls after them.
        std::vector<wxString> labels;
        // Children come in the order they were made, so comparing the vectors checks the order of
        // the labels too. A further child named "staticText" would also fail the comparison.
        for (wxWindow* child : dialog->GetChildren())
            if (child->GetName() == "staticText")
                labels.push_back(child->GetLabel());
        EXPECT_EQ(labels, (std::vector<wxString>{"Size:", "Paper:", "Image Width:", "Image Height:", "Background Color:"}));
    }
}

TEST_F(project_dialogs_test, fields_take_at_most_five_characters)
{
    // One field from each dialog stands for the four.
    for (wxTextCtrl* field : {new_project->width_field, settings->height_field}) {
        field->ChangeValue("");
        // Typed one by one, as the limit applies to added text: after 1, 6, 3, 8, 4 the field is
        // full and the last 7 and 8 are dropped. Five characters are just enough for the largest
        // size, 16384.
        for (const char* typed : {"1", "6", "3", "8", "4", "7", "8"})
            field->WriteText(typed);
        EXPECT_EQ(field->GetValue(), "16384");
    }
}

TEST_F(project_dialogs_test, new_project_starts_with_the_screen_size_and_grey)
{
    // Asked of the system at run time, so the test holds on a display of any size.
    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(new_project->width, screen.GetWidth());
    EXPECT_EQ(new_project->height, screen.GetHeight());
    EXPECT_EQ(new_project->colour, 0xFFC8C8C8u);
    EXPECT_EQ(new_project->width_field->GetValue(), wxString::Format("%d", screen.GetWidth()));
    EXPECT_EQ(new_project->height_field->GetValue(), wxString::Format("%d", screen.GetHeight()));
    EXPECT_EQ(picker_word(new_project->colour_picker), 0xFFC8C8C8u);
}

TEST_F(project_dialogs_test, project_settings_starts_empty)
{
    // Zero and an empty field belong together: an empty field reads as 0, which OK refuses, so a
    // size has to be filled in before this dialog can be accepted.
    EXPECT_EQ(settings->width, 0);
    EXPECT_EQ(settings->height, 0);
    EXPECT_EQ(settings->colour, 0xFFC8C8C8u);
    EXPECT_EQ(settings->width_field->GetValue(), "");
    EXPECT_EQ(settings->height_field->GetValue(), "");
    EXPECT_EQ(picker_word(settings->colour_picker), 0xFFC8C8C8u);
}

TEST_F(project_dialogs_test, reset_defaults_overwrites_what_was_typed_and_picked)
{
    // Members and controls are both spoilt, since a reset that restored one side alone would leave
    // the dialog showing something other than it holds.
    new_project->width_field->ChangeValue("77");
    new_project->height_field->ChangeValue("");
    new_project->colour_picker->SetColour(wxColour(1, 2, 3));
    new_project->width = 5;
    new_project->colour = 0xFF010203u;
    new_project->reset_defaults();

    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(new_project->width, screen.GetWidth());
    EXPECT_EQ(new_project->height, screen.GetHeight());
    EXPECT_EQ(new_project->colour, 0xFFC8C8C8u);
    EXPECT_EQ(new_project->width_field->GetValue(), wxString::Format("%d", screen.GetWidth()));
    EXPECT_EQ(new_project->height_field->GetValue(), wxString::Format("%d", screen.GetHeight()));
    EXPECT_EQ(picker_word(new_project->colour_picker), 0xFFC8C8C8u);
}

TEST_F(project_dialogs_test, set_values_fills_members_fields_and_an_opaque_picker)
{
    // The alpha byte of the board colour does not reach the picker.
    settings->set_values(1024, 768, 0x12345678u);
    EXPECT_EQ(settings->width, 1024);
    EXPECT_EQ(settings->height, 768);
    // The member keeps the word as given, alpha 0x12 included; just the picker gets the opaque
    // form, 0xFF345678.
    EXPECT_EQ(settings->colour, 0x12345678u);
    EXPECT_EQ(settings->width_field->GetValue(), "1024");
    EXPECT_EQ(settings->height_field->GetValue(), "768");
    EXPECT_EQ(picker_word(settings->colour_picker), 0xFF345678u);
}

// The fields take digits only; anything else typed is refused and the dialog says why,
// until the next key is taken.
TEST_F(project_dialogs_test, a_typed_non_digit_is_refused_in_words)
{
    // Backspace and Ctrl+V type no character of their own and must pass. Refused and accepted keys
    // are mixed so that a digit can be seen to clear the reason an earlier key left.
    const struct {
        int key;
        int modifiers;
        bool taken;
    } keys[] = {
        {'7', wxMOD_NONE, true},   {'a', wxMOD_NONE, false}, {'0', wxMOD_NONE, true},
        {'.', wxMOD_NONE, false},  {'-', wxMOD_NONE, false}, {'E', wxMOD_SHIFT, false},
        {WXK_BACK, wxMOD_NONE, true}, {'v', wxMOD_CONTROL, true}, {' ', wxMOD_NONE, false},
        {0x20AC, wxMOD_NONE, false},  // a euro sign
    };
    for (board_size_dialog* dialog : {static_cast<board_size_dialog*>(new_project),
                                      static_cast<board_size_dialog*>(settings)}) {
        for (wxTextCtrl* field : {dialog->width_field, dialog->height_field}) {
            for (const auto& k : keys) {
                SCOPED_TRACE(::testing::Message() << dialog->GetTitle() << ", key " << k.key);
                wxKeyEvent typed(wxEVT_CHAR);
                // Codes from WXK_START up mean special keys in wxWidgets. The euro sign, 0x20AC,
                // lies above that mark, so it goes into the Unicode member alone, with WXK_NONE as
                // its key code.
                typed.m_keyCode = k.key < WXK_START ? k.key : WXK_NONE;
                typed.m_uniChar = k.key;
                typed.m_controlDown = (k.modifiers & wxMOD_CONTROL) != 0;
                typed.m_shiftDown = (k.modifiers & wxMOD_SHIFT) != 0;
                typed.SetEventObject(field);
                field->ProcessWindowEvent(typed);
                // A skipped event is one the handler lets through to the control, so skipped means
                // taken and not skipped means swallowed.
                EXPECT_EQ(typed.GetSkipped(), k.taken);
                EXPECT_EQ(dialog->refusal_line->GetLabel(),
                          k.taken ? wxString() : board_size_dialog::typing_refusal());
            }
        }
        // The reason has to name the allowed range, not just say that the key was refused.
        EXPECT_NE(board_size_dialog::typing_refusal().Find("64 to 16384"), wxNOT_FOUND);
        // The dialog was sized with the reason shown: it fits without growing.
        EXPECT_LE(dialog->refusal_line->GetBestSize().x, dialog->GetClientSize().x);
    }
}

TEST(board_size_dialog_reading, fields_read_like_wtoi)
{
    // Blanks are passed over, one sign is read, then digits up to the first other character: "1e3"
    // gives 1 and "12ab" gives 12. Without a digit the value is 0, and a number too large for an
    // int stops at INT_MAX instead of wrapping into the allowed range.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"64", 64},       {"4096", 4096}, {"", 0},     {"1e3", 1},     {"e3", 0},
        {"  42", 42},     {"-5", -5},     {"+7", 7},   {"12ab", 12},   {".5", 0},
        {"0064", 64},     {"1.9", 1},     {"-", 0},    {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board_size_dialog::leading_integer(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(project_dialogs_test, sizes_in_range_are_accepted_with_the_picked_colour)
{
    // Both limits are themselves allowed, and the two sides are checked separately, so 64 x 16384
    // passes.
    const struct {
        const char* width;
        const char* height;
        int expected_width;
        int expected_height;
    } cases[] = {
        {"64", "64", 64, 64}, {"16384", "16384", 16384, 16384}, {"64", "16384", 64, 16384}, {"800", "600", 800, 600},
        {"4097", "9999", 4097, 9999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // A start of 100 x 100 in black matches no expected value, so a correct result must have
        // come from the controls.
        settings->set_values(100, 100, 0xFF000000u);
        std::vector<shown_box> seen;
        const modal_run run = run_modal(*settings, [&] {
            settings->width_field->ChangeValue(c.width);
            settings->height_field->ChangeValue(c.height);
            settings->colour_picker->SetColour(wxColour(10, 20, 30));
            seen = press_ok(*settings);
        });
        EXPECT_TRUE(seen.empty());
        EXPECT_FALSE(run.open_after_steps);
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(settings->width, c.expected_width);
        EXPECT_EQ(settings->height, c.expected_height);
        // 10, 20, 30 are 0A, 14, 1E in hexadecimal, and the picked colour arrives opaque.
        EXPECT_EQ(settings->colour, 0xFF0A141Eu);
    }
}

// Chooses the entry that begins with `start`, as a click in the list does.
void choose(wxChoice* choice, const wxString& start)
{
    // Doubles as the loop's stop sign: the search ends at the first match, so an entry with the
    // same beginning further down is not considered.
    int index = wxNOT_FOUND;
    for (unsigned i = 0; i < choice->GetCount() && index == wxNOT_FOUND; ++i)
        if (choice->GetString(i).StartsWith(start))
            index = int(i);
    // Ends this helper only. The calling test goes on, with the choice as it was.
    ASSERT_NE(index, wxNOT_FOUND) << start;
    // Selecting from code sends no event, so the one a real click would cause is made by hand
    // below.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}

// Presets fill in the size: paper at the chosen resolution and side (300 dpi when none was
// chosen), screens and social formats in pixels. The print size follows, and a board above
// 100 megapixels is warned of but accepted with its resolution.
TEST_F(project_dialogs_test, presets_fill_the_size_and_the_print_size_follows)
{
    // A resolution of 0 stands for none, so there is no print size to show.
    settings->set_values(800, 600, 0xFF445566u, 0);
    EXPECT_EQ(settings->print_line->GetLabel(), "Print: no resolution");
    EXPECT_EQ(settings->warning_line->GetLabel(), "");
    // Paper is worked out from its size in millimetres: A4 at 300 dpi is 210 / 25.4 * 300 = 2480
    // by 3508. At 600 dpi it is computed afresh, giving 4961, not twice 2480. A0 gives 9933 x
    // 14043, which is 139.5 million pixels. The space after "A4" and "A0" ends the match at that
    // name.
    const struct {
        wxChoice* choice;
        const char* entry;
        const char* width;
        const char* height;
        const char* print;
        const char* warning;
    } steps[] = {
        {settings->preset_choice, "A4 ", "2480", "3508", "Print: 21.0 x 29.7 cm, 8.27 x 11.69 in at 300 dpi", ""},
        {settings->orientation_choice, "Landscape", "3508", "2480", "Print: 29.7 x 21.0 cm, 11.69 x 8.27 in at 300 dpi", ""},
        {settings->resolution_choice, "600", "7016", "4961", "Print: 29.7 x 21.0 cm, 11.69 x 8.27 in at 600 dpi", ""},
        {settings->orientation_choice, "Portrait", "4961", "7016", "Print: 21.0 x 29.7 cm, 8.27 x 11.69 in at 600 dpi", ""},
        {settings->resolution_choice, "300", "2480", "3508", "Print: 21.0 x 29.7 cm, 8.27 x 11.69 in at 300 dpi", ""},
        {settings->preset_choice, "A0 ", "9933", "14043", "Print: 84.1 x 118.9 cm, 33.11 x 46.81 in at 300 dpi",
         "139.5 megapixels: above 100, a board is slow to show and export."},
        {settings->preset_choice, "Letter", "2550", "3300", "Print: 21.6 x 27.9 cm, 8.50 x 11.00 in at 300 dpi", ""},
        {settings->preset_choice, "4K screen", "3840", "2160", "Print: 32.5 x 18.3 cm, 12.80 x 7.20 in at 300 dpi", ""},
        {settings->preset_choice, "Story", "1080", "1920", "Print: 9.1 x 16.3 cm, 3.60 x 6.40 in at 300 dpi", ""},
        {settings->resolution_choice, "None", "1080", "1920", "Print: no resolution", ""},
        {settings->preset_choice, "Custom", "1080", "1920", "Print: no resolution", ""},
    };
    // Each step starts from what the last one left, so the order counts: "4K screen" stays 3840 x
    // 2160 although Portrait was chosen before it, and "None" keeps the Story size and drops just
    // the print size.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.entry);
        choose(step.choice, step.entry);
        EXPECT_EQ(settings->width_field->GetValue(), step.width);
        EXPECT_EQ(settings->height_field->GetValue(), step.height);
        EXPECT_EQ(settings->print_line->GetLabel(), step.print);
        EXPECT_EQ(settings->warning_line->GetLabel(), step.warning);
    }
    // Typing a size makes it a custom one.
    choose(settings->preset_choice, "A0 ");
    // SetValue, unlike ChangeValue, sends the text event that typing would, and the dialog needs
    // it to notice the change. 12000 x 14043 is 168.5 million pixels.
    settings->width_field->SetValue("12000");
    // Entry 0 is the custom one.
    EXPECT_EQ(settings->preset_choice->GetSelection(), 0);
    EXPECT_EQ(settings->warning_line->GetLabel(), "168.5 megapixels: above 100, a board is slow to show and export.");

    std::vector<shown_box> seen;
    const modal_run run = run_modal(*settings, [&] {
        // Chosen again, because typing 12000 had turned the preset into a custom size.
        choose(settings->preset_choice, "A0 ");
        seen = press_ok(*settings);
    });
    // 139.5 megapixels bring up the warning line but no message box.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(settings->width, 9933);
    EXPECT_EQ(settings->height, 14043);
    // The last resolution picked from the list was "None"; choosing paper put 300 back.
    EXPECT_EQ(settings->dpi, 300);

    // A board's own resolution is offered beside the usual ones; A0 at 600 dpi is past the limit.
    settings->set_values(500, 500, 0xFF445566u, 96);
    // 500 pixels at 96 dpi are 5.21 inches, or 13.2 cm.
    EXPECT_EQ(settings->print_line->GetLabel(), "Print: 13.2 x 13.2 cm, 5.21 x 5.21 in at 96 dpi");
    const modal_run refused = run_modal(*settings, [&] {
        // At 600 dpi the short side of A0 comes to 841 / 25.4 * 600, about 19866 pixels, well over
        // 16384, so the width is refused first.
        choose(settings->resolution_choice, "600");
        choose(settings->preset_choice, "A0 ");
        seen = press_ok(*settings);
    });
    // Stops the test here if no box came, as the next line reads the first entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, width_message);
    EXPECT_TRUE(refused.open_after_steps);
}

TEST_F(project_dialogs_test, sizes_out_of_range_are_refused_width_first)
{
    const struct {
        const char* width;
        const char* height;
        // A reference to one of the two texts above, which live as long as the program.
        const wxString& message;
    } cases[] = {
        {"63", "100", width_message},  {"16385", "100", width_message}, {"", "100", width_message},
        {"1e3", "100", width_message}, {"100", "63", height_message},  {"100", "16385", height_message},
        {"100", "", height_message},   {"100", "1e3", height_message}, {"63", "16385", width_message},
        {"", "", width_message},       {"0", "0", width_message},      {"-64", "64", width_message},
    };
    // "1e3" is refused because it reads as 1, and an empty field because it reads as 0. Where both
    // sides are wrong, as with 63 x 16385, one box comes up and it speaks of the width.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.width + "\" x \"" + c.height + "\"");
        // Valid values unlike anything typed below, so a refused size that leaked into the members
        // would show.
        settings->set_values(300, 200, 0xFF445566u);
        std::vector<shown_box> seen;
        const modal_run run = run_modal(*settings, [&] {
            settings->width_field->ChangeValue(c.width);
            settings->height_field->ChangeValue(c.height);
            settings->colour_picker->SetColour(wxColour(10, 20, 30));
            seen = press_ok(*settings);
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Invalid Size");
        EXPECT_EQ(seen[0].message, c.message);
        // The style is a set of bits, so the two flags are tested singly and others may be
        // present.
        EXPECT_TRUE(seen[0].style & wxOK);
        EXPECT_TRUE(seen[0].style & wxICON_EXCLAMATION);
        // Still open, with the typed text and the members as they were.
        EXPECT_TRUE(run.open_after_steps);
        EXPECT_EQ(settings->width_field->GetValue(), c.width);
        EXPECT_EQ(settings->height_field->GetValue(), c.height);
        EXPECT_EQ(settings->width, 300);
        EXPECT_EQ(settings->height, 200);
        EXPECT_EQ(settings->colour, 0xFF445566u);
    }
}

TEST_F(project_dialogs_test, a_refused_size_can_be_corrected_in_the_same_showing)
{
    std::vector<shown_box> first;
    std::vector<shown_box> second;
    // Both presses happen inside one ShowModal. The first must leave the loop running and the 500
    // in its field, since only the width is typed again before the second.
    const modal_run run = run_modal(*new_project, [&] {
        new_project->width_field->ChangeValue("16385");
        new_project->height_field->ChangeValue("500");
        first = press_ok(*new_project);
        new_project->width_field->ChangeValue("640");
        second = press_ok(*new_project);
    });
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(new_project->width, 640);
    EXPECT_EQ(new_project->height, 500);
    // The picker was not touched, so accepting takes over the grey it started with.
    EXPECT_EQ(new_project->colour, 0xFFC8C8C8u);
}

TEST_F(project_dialogs_test, cancel_gives_zero_and_leaves_the_colour)
{
    for (board_size_dialog* dialog : {static_cast<board_size_dialog*>(new_project),
                                      static_cast<board_size_dialog*>(settings)}) {
        SCOPED_TRACE(dialog->GetTitle().utf8_str());
        // Set on the member alone, so it differs from the grey or the picked colour in the
        // control; cancelling must copy neither of them over it.
        dialog->colour = 0xFF112233u;
        const modal_run run = run_modal(*dialog, [&] {
            dialog->width_field->ChangeValue("800");
            dialog->height_field->ChangeValue("600");
            dialog->colour_picker->SetColour(wxColour(250, 1, 2));
            click(dialog->cancel_button);
        });
        EXPECT_FALSE(run.open_after_steps);
        EXPECT_EQ(run.result, 0);
        // Zeros, not the typed 800 x 600 and not the values from before the showing.
        EXPECT_EQ(dialog->width, 0);
        EXPECT_EQ(dialog->height, 0);
        EXPECT_EQ(dialog->colour, 0xFF112233u);
    }
}

TEST_F(project_dialogs_test, closing_gives_zero)
{
    settings->set_values(640, 480, 0xFF0000FFu);
    // The window's close button takes this way. It must end the loop just as Cancel does, with 0
    // and a cleared size.
    const modal_run run = run_modal(*settings, [&] { settings->Close(); });
    EXPECT_FALSE(run.open_after_steps);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(settings->width, 0);
    EXPECT_EQ(settings->height, 0);
    EXPECT_EQ(settings->colour, 0xFF0000FFu);
}

TEST_F(project_dialogs_test, escape_presses_cancel)
{
    settings->set_values(640, 480, 0xFF0000FFu);
    const modal_run run = run_modal(*settings, [&] {
        // Escape is handled through this event, which climbs from the focused control to the
        // dialog. Sending it to a field checks that the field does not keep it back.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(settings->width_field);
        settings->width_field->ProcessWindowEvent(escape);
    });
    EXPECT_FALSE(run.open_after_steps);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(settings->width, 0);
    EXPECT_EQ(settings->height, 0);
}

TEST_F(project_dialogs_test, other_buttons_do_nothing)
{
    settings->set_values(640, 480, 0xFF0000FFu);
    const modal_run run = run_modal(*settings, [&] {
        // A click whose origin is neither button, as from the picker's own button.
        wxCommandEvent stray(wxEVT_BUTTON, settings->ok_button->GetId());
        // The id is that of OK but the origin is the picker, so a dialog that went by ids would
        // accept here.
        stray.SetEventObject(settings->colour_picker);
        settings->ProcessWindowEvent(stray);
        // The stock OK id is one wxDialog answers by itself; the dialog must keep that from
        // closing it unchecked.
        wxCommandEvent stock_ok(wxEVT_BUTTON, wxID_OK);
        stock_ok.SetEventObject(settings);
        settings->ProcessWindowEvent(stock_ok);
    });
    // Still open after both clicks, so run_modal ended it with -1, which leaves the members as
    // they were set.
    EXPECT_TRUE(run.open_after_steps);
    EXPECT_EQ(settings->width, 640);
    EXPECT_EQ(settings->height, 480);
    EXPECT_EQ(settings->colour, 0xFF0000FFu);
}

// The controls get the room the theme asks for: the colour button used to be squashed
// into a strip a few pixels high, its colour unseen.
TEST_F(project_dialogs_test, dialogs_are_sized_by_their_controls)
{
    for (board_size_dialog* dialog : {static_cast<board_size_dialog*>(new_project),
                                      static_cast<board_size_dialog*>(settings)}) {
        SCOPED_TRACE(dialog->GetTitle().utf8_str());
        // The smallest client area in which the sizer can give its controls the room they ask for.
        const wxSize needed = dialog->GetSizer()->GetMinSize();
        const wxSize client = dialog->GetClientSize();
        EXPECT_GE(client.x, needed.x);
        EXPECT_GE(client.y, needed.y);
        // Child rectangles are measured from the corner of the client area, so the frame around it
        // starts at 0, 0.
        const wxRect inside(wxPoint(0, 0), client);
        for (wxWindow* child : dialog->GetChildren()) {
            EXPECT_TRUE(inside.Contains(child->GetRect())) << child->GetName();
            // Height is what gets lost when a dialog is given a fixed size, so it is compared with
            // what the control itself asks for.
            EXPECT_GE(child->GetSize().y, child->GetBestSize().y) << child->GetName();
        }
        // A floor in pixels on top of that, in case the picker's own best size is too small to
        // show a colour.
        EXPECT_GE(dialog->colour_picker->GetSize().y, 24);
        EXPECT_GE(dialog->colour_picker->GetSize().x, 24);
    }
}

// Made with the frame, shown later: over the frame where it is at that moment.
TEST_F(project_dialogs_test, dialogs_open_centred_on_the_frame_where_it_is_now)
{
    // The dialogs were made in SetUp with the frame elsewhere, so a position worked out at that
    // time would now be wrong.
    frame->SetSize(300, 200, 700, 500);
    wxYield();
    for (board_size_dialog* dialog : {static_cast<board_size_dialog*>(new_project),
                                      static_cast<board_size_dialog*>(settings)}) {
        SCOPED_TRACE(dialog->GetTitle().utf8_str());
        wxRect own;
        // Read inside the loop, when the dialog has been placed. The step does not close it, so
        // run_modal does.
        run_modal(*dialog, [&] { own = dialog->GetRect(); });
        const wxRect parent = frame->GetRect();
        // Halving whole numbers can lose half a pixel on either side, hence the tolerance of 1. A
        // frame at 300 with a width of 700 has its middle at 650.
        EXPECT_NEAR(own.x + own.width / 2, parent.x + parent.width / 2, 1);
        EXPECT_NEAR(own.y + own.height / 2, parent.y + parent.height / 2, 1);
    }
}

} // namespace
} // namespace quorvel

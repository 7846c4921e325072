// Files dropped on the canvas of a real main frame become pictures on the board.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

// The name must be defined before wx/testing.h is read: wxTEST_DIALOG in that header creates a
// hook of the class this macro names, and falls back to wxTestingModalHook when it is not set.
#define wxTEST_DIALOG_HOOK_CLASS gtest_modal_hook
#include <wx/testing.h>

#include "app/mw_application.h"
#include "board/canvas_scroller.h"
#include "board/mw_canvas.h"
#include "board/mw_dnd_file.h"
#include "elements/element_fixtures.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"
#include "panels/mw_element_panel.h"
#include "support/test_support.h"

// A box nobody expected fails the test and is answered at once.
class gtest_modal_hook : public wxTestingModalHook {
public:
    gtest_modal_hook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
    // wxWidgets calls this when a dialog is about to be shown modally. The base class hands the
    // dialog to the expectation next in line and returns its answer, or reports a failure and
    // returns wxID_NONE when nothing expected it.
    int Enter(wxDialog* dialog) override
    {
        const int result = wxTestingModalHook::Enter(dialog);
        // To wxWidgets, wxID_NONE from a hook means that the dialog is really shown, which would
        // leave the test waiting for a click. Cancel ends the call at once, with the failure
        // already recorded.
        return result == wxID_NONE ? wxID_CANCEL : result;
    }
    // ADD_FAILURE does not end the test, so the code that opened the box runs on and the later
    // checks still report.
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_str(); }
};

namespace quorvel {
namespace {

using testing::solid_bmp;
using testing::temp_folder;
using testing::write_bytes;

// Passed to wxTEST_DIALOG to stand for one message box. The base class matches the dialog by its
// type and then calls OnInvoked, where the wording is compared.
class expect_message : public wxExpectModalBase<wxMessageDialog, expect_message> {
public:
    expect_message(const wxString& caption, const wxString& text) : caption_(caption), text_(text) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        // EXPECT rather than ASSERT, so a wrong caption does not hide a wrong text. Wide strings
        // let the test output print both sides.
        EXPECT_EQ(caption_.ToStdWstring(), box->GetCaption().ToStdWstring());
        EXPECT_EQ(text_.ToStdWstring(), box->GetMessage().ToStdWstring());
        // This becomes the result of ShowModal, and the box itself never appears.
        return wxID_OK;
    }

private:
    wxString caption_;
    wxString text_;
};

// Runs the event loop until the window is on screen, for 200 rounds of 5 ms or about a second at
// most, then ten rounds more for events that showing it has queued. It gives up silently when the
// time is over.
void settle(wxWindow* window)
{
    for (int round = 0; round < 200 && !window->IsShownOnScreen(); ++round) {
        wxYield();
        wxMilliSleep(5);
    }
    for (int round = 0; round < 10; ++round) {
        wxYield();
        wxMilliSleep(5);
    }
}

struct rectangle {
    std::int32_t left, top, right, bottom;
};

// EXPECT_EQ needs this operator, and the stream operator below lets a failed comparison print the
// edges instead of raw bytes.
bool operator==(const rectangle& a, const rectangle& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Prints the horizontal span first, so {180, 140, 220, 160} reads 180..220 x 140..160, not in the
// order of the fields.
std::ostream& operator<<(std::ostream& out, const rectangle& r)
{
    return out << r.left << ".." << r.right << " x " << r.top << ".." << r.bottom;
}

rectangle rect_of(const image_block& b)
{
    return {b.left, b.top, b.right, b.bottom};
}

class dnd_file_ui : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new mw_application();
        // The weak reference turns null when the frame is destroyed. It is set before the first
        // ASSERT because TearDown runs even when SetUp stops early, and must still find the frame
        // to destroy.
        tracked = frame;
        ASSERT_TRUE(frame->initialise());
        frame->Show();
        settle(frame);
        canvas = frame->canvas;
        ASSERT_NE(nullptr, canvas);
        // The tests call the canvas's own drop target, so they also cover that the frame has
        // installed one of this type.
        target = dynamic_cast<mw_dnd_file*>(canvas->GetDropTarget());
        ASSERT_NE(nullptr, target);
        // Cleared only after start-up has settled, so that a set flag or a star in the title found
        // later comes from the test's own steps.
        frame->modified = false;
        frame->update_title();
    }

    void TearDown() override
    {
        if (tracked) {
            tracked->modified = false;  // no save prompt
            // Destroy puts off deleting a top-level window until the event loop is idle, hence the
            // yield that follows.
            tracked->Destroy();
        }
        wxYield();
        // An empty handler is put in last, so reports made while the frame goes away still reach
        // the one in place until then.
        set_report_handler(report_handler());
    }

    // A w x h picture file written for the test; its path.
    wxString picture(const std::string& name, std::int32_t w, std::int32_t h)
    {
        write_bytes(work.file(name), solid_bmp(w, h, 0x336699));
        return wxString(work.wfile(name));
    }

    wxString text_file(const std::string& name)
    {
        write_bytes(work.file(name), "not a picture at all");
        return wxString(work.wfile(name));
    }

    // Calls the handler directly with window coordinates, as a drag from the desktop would, and
    // returns its answer.
    bool drop(int x, int y, const std::vector<wxString>& paths)
    {
        wxArrayString files;
        for (const wxString& path : paths)
            files.Add(path);
        return target->OnDropFiles(x, y, files);
    }

    // The rows the board items panel shows.
    int board_item_rows() const
    {
        // Looks only at direct children and takes the first list control. The -1 for no list keeps
        // that apart from an empty list with 0 rows.
        for (wxWindow* child : frame->element_panel->GetChildren())
            if (auto* list = wxDynamicCast(child, wxListCtrl))
                return list->GetItemCount();
        return -1;
    }

    static wxString unsupported(const wxString& path) { return "Unsupported image file: " + path + "."; }

    temp_folder work;
    mw_application* frame = nullptr;
    wxWeakRef<mw_application> tracked;
    mw_canvas* canvas = nullptr;
    mw_dnd_file* target = nullptr;
};

TEST_F(dnd_file_ui, the_canvas_window_holds_a_drop_target_for_itself)
{
    EXPECT_EQ(canvas, target->canvas);
}

TEST_F(dnd_file_ui, three_dropped_pictures_are_centred_on_the_drop_point_the_last_on_top)
{
    // A selected text block is needed first, to show that the drop takes the selection away from
    // it.
    canvas->text_blocks->add(canvas->font_by_name(L"Venus"), L"Venus", L"Sample", 50, 50);
    ASSERT_NE(nullptr, canvas->text_blocks->selected());

    EXPECT_TRUE(drop(200, 150, {picture("a.bmp", 40, 20), picture("b.bmp", 61, 30), picture("c.bmp", 10, 80)}));
    ASSERT_EQ(3u, canvas->image_blocks->blocks.size());
    const auto& blocks = canvas->image_blocks->blocks;
    // Half the size is taken off the drop point: 200 - 40 / 2 = 180 and 150 - 20 / 2 = 140.
    EXPECT_EQ((rectangle{180, 140, 220, 160}), rect_of(*blocks[0]));
    // An odd width rounds down: 61 / 2 = 30, so left is 170 and right is 170 + 61 = 231.
    EXPECT_EQ((rectangle{170, 135, 231, 165}), rect_of(*blocks[1]));
    EXPECT_EQ((rectangle{195, 110, 205, 190}), rect_of(*blocks[2]));
    EXPECT_EQ(work.wfile("c.bmp"), blocks[2]->file);
    EXPECT_EQ(blocks[2].get(), canvas->image_blocks->selected());
    EXPECT_EQ(nullptr, canvas->text_blocks->selected());
    // Three pictures and the text block.
    EXPECT_EQ(4, board_item_rows());
    EXPECT_TRUE(frame->modified);
    EXPECT_TRUE(frame->GetTitle().EndsWith("*"));
}

TEST_F(dnd_file_ui, a_dropped_file_that_is_no_picture_is_reported_and_skipped)
{
    const wxString notes = text_file("notes.txt");
    // The macro also fails the test when the expected box never opens. The drop returns true even
    // though its only file was refused.
    wxTEST_DIALOG(EXPECT_TRUE(drop(100, 100, {notes})), expect_message("Load Error", unsupported(notes)));
    EXPECT_TRUE(canvas->image_blocks->blocks.empty());
    EXPECT_EQ(0, board_item_rows());
    // Nothing was added, but the board counts as changed all the same.
    EXPECT_TRUE(frame->modified);
    EXPECT_TRUE(frame->GetTitle().EndsWith("*"));
}

TEST_F(dnd_file_ui, the_readable_files_of_a_mixed_drop_are_still_added)
{
    const wxString broken = text_file("broken.png");
    // One expected box for three files: a second one would fail the test, and the unreadable file
    // stands in the middle to show that reading goes on after it.
    wxTEST_DIALOG(EXPECT_TRUE(drop(300, 300, {picture("first.bmp", 20, 20), broken, picture("last.bmp", 30, 10)})),
                  expect_message("Load Error", unsupported(broken)));
    ASSERT_EQ(2u, canvas->image_blocks->blocks.size());
    EXPECT_EQ(work.wfile("first.bmp"), canvas->image_blocks->blocks[0]->file);
    EXPECT_EQ(work.wfile("last.bmp"), canvas->image_blocks->blocks[1]->file);
    // The skipped file leaves no gap in the list, and the 30 x 10 picture is still centred on 300,
    // 300.
    EXPECT_EQ((rectangle{285, 295, 315, 305}), rect_of(*canvas->image_blocks->blocks[1]));
    EXPECT_EQ(canvas->image_blocks->blocks[1].get(), canvas->image_blocks->selected());
    EXPECT_EQ(2, board_item_rows());
}

TEST_F(dnd_file_ui, a_drop_on_a_scrolled_view_lands_on_the_board_point_under_it)
{
    // The board is made large so that the view has room to scroll by 100 and 50.
    canvas->board_width = 3000;
    canvas->board_height = 2000;
    canvas->reset_view();
    for (const auto& [orientation, position] : {std::pair{wxHORIZONTAL, 100}, std::pair{wxVERTICAL, 50}}) {
        // The event goes straight to the scroller's handler, with the position a dragged scroll
        // bar thumb would report.
        wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, position, orientation);
        event.SetEventObject(canvas->scroller);
        canvas->scroller->GetEventHandler()->ProcessEvent(event);
    }
    // The rectangle expected below holds only for these offsets, so the test stops here if they
    // were not reached.
    ASSERT_EQ(100, canvas->scroll_x);
    ASSERT_EQ(50, canvas->scroll_y);

    EXPECT_TRUE(drop(10, 10, {picture("p.bmp", 40, 30)}));
    ASSERT_EQ(1u, canvas->image_blocks->blocks.size());
    // Window point 10, 10 is board point 110, 60 after adding the scroll offsets; half of 40 x 30
    // taken off gives 90, 45.
    EXPECT_EQ((rectangle{90, 45, 130, 75}), rect_of(*canvas->image_blocks->blocks[0]));
    // The drop does not move the view.
    EXPECT_EQ(100, canvas->scroll_x);
    EXPECT_EQ(50, canvas->scroll_y);
}

TEST_F(dnd_file_ui, an_empty_drop_is_accepted_and_still_marks_the_board)
{
    EXPECT_TRUE(drop(0, 0, {}));
    EXPECT_TRUE(canvas->image_blocks->blocks.empty());
    EXPECT_TRUE(frame->modified);
}

} // namespace
} // namespace quorvel

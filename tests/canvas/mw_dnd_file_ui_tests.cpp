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

#include "app/mw_application.h"
#include "canvas/board_rectangle.h"
#include "canvas/canvas_scroller.h"
#include "canvas/mw_canvas.h"
#include "canvas/mw_dnd_file.h"
#include "elements/element_fixtures.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "panels/mw_element_panel.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::expect_message;
using testing::rect_of;
using testing::rectangle;
using testing::solid_bmp;
using testing::temp_folder;
using testing::write_bytes;

// Gives the tests a shown main frame, its canvas and the canvas's drop target. Files are written
// to the fixture's work folder and dropped by path; results are read back from the board, the edit
// history and the panel.
class dnd_file_ui : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_shown_frame());
        canvas = frame->canvas;
        ASSERT_NE(nullptr, canvas);
        // GetDropTarget returns the base type, so the cast yields null if another kind of target
        // is installed. A fatal failure in SetUp also keeps gtest from running the test body.
        target = dynamic_cast<mw_dnd_file*>(canvas->GetDropTarget());
        ASSERT_NE(nullptr, target);
        // Start from a saved board with its title refreshed, so a later modified() or trailing
        // asterisk comes from the test's own actions.
        frame->edits.mark_saved();
        frame->update_title();
    }

    // A w x h picture file written for the test; its path.
    wxString picture(const std::string& name, std::int32_t w, std::int32_t h)
    {
        write_bytes(work.file(name), solid_bmp(w, h, 0x336699));
        return wxString(work.wfile(name));
    }

    wxString text_file(const std::string& name)
    {
        // The bytes are plain text whatever the extension, so a name like broken.png shows that
        // contents decide whether a file loads.
        write_bytes(work.file(name), "not a picture at all");
        return wxString(work.wfile(name));
    }

    // Calls the handler directly instead of simulating a drag. The point is in canvas window
    // coordinates, not board coordinates, and the result is the handler's own.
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
        // Takes the first list control among the panel's direct children. Without one the result
        // is -1, which cannot pass for an empty list.
        for (wxWindow* child : frame->element_panel->GetChildren())
            if (auto* list = wxDynamicCast(child, wxListCtrl))
                return list->GetItemCount();
        return -1;
    }

    static wxString unsupported(const wxString& path) { return "Unsupported image file: " + path + "."; }

    mw_canvas* canvas = nullptr;
    mw_dnd_file* target = nullptr;
};

TEST_F(dnd_file_ui, the_canvas_window_holds_a_drop_target_for_itself)
{
    EXPECT_EQ(canvas, target->canvas);
}

TEST_F(dnd_file_ui, three_dropped_pictures_are_centred_on_the_drop_point_the_last_on_top)
{
    frame->edits.insert_caption(frame->fonts.font_by_name(L"Venus"), L"Venus", L"Sample", 50, 50);
    // Saving here makes the caption part of the clean state, so undoing the drop alone must bring
    // modified() back to false.
    frame->edits.mark_saved();
    const item_id caption = frame->board.text_blocks->id_at(0);
    ASSERT_EQ(item_selection{caption}, frame->edits.selection());

    EXPECT_TRUE(drop(200, 150, {picture("a.bmp", 40, 20), picture("b.bmp", 61, 30), picture("c.bmp", 10, 80)}));
    ASSERT_EQ(3u, frame->board.image_blocks->blocks().size());
    const auto& blocks = frame->board.image_blocks->blocks();
    EXPECT_EQ((rectangle{180, 140, 220, 160}), rect_of(*blocks[0]));
    // Half of each size, by integer division, is taken from the drop point. For 61 x 30 at (200,
    // 150), left is 200 - 30 = 170 and right is 170 + 61 = 231, so the odd pixel falls on the
    // right.
    EXPECT_EQ((rectangle{170, 135, 231, 165}), rect_of(*blocks[1]));
    EXPECT_EQ((rectangle{195, 110, 205, 190}), rect_of(*blocks[2]));
    EXPECT_EQ(work.wfile("c.bmp"), blocks[2]->file());
    EXPECT_EQ(item_selection{frame->board.image_blocks->id_at(2)}, frame->edits.selection());
    EXPECT_EQ(4, board_item_rows());
    EXPECT_TRUE(frame->modified());
    EXPECT_TRUE(frame->GetTitle().EndsWith("*"));

    // The whole drop is one step.
    EXPECT_EQ(L"Drop Pictures", frame->edits.undo_name());
    frame->edits.undo();
    EXPECT_TRUE(frame->board.image_blocks->empty());
    EXPECT_EQ(item_selection{caption}, frame->edits.selection());
    EXPECT_EQ(1, board_item_rows());
    EXPECT_FALSE(frame->modified());
}

TEST_F(dnd_file_ui, a_dropped_file_that_is_no_picture_is_reported_and_skipped)
{
    const wxString notes = text_file("notes.txt");
    // wxTEST_DIALOG runs the drop, answers the expected message box and fails if none appears. The
    // handler returns true even though no file could be loaded.
    wxTEST_DIALOG(EXPECT_TRUE(drop(100, 100, {notes})), expect_message("Load Error", unsupported(notes)));
    EXPECT_TRUE(frame->board.image_blocks->blocks().empty());
    EXPECT_EQ(0, board_item_rows());
    // Nothing was added, so the board is as it was saved (a drop once marked it all the same).
    EXPECT_FALSE(frame->modified());
    EXPECT_FALSE(frame->GetTitle().EndsWith("*"));
}

TEST_F(dnd_file_ui, the_readable_files_of_a_mixed_drop_are_still_added)
{
    const wxString broken = text_file("broken.png");
    wxTEST_DIALOG(EXPECT_TRUE(drop(300, 300, {picture("first.bmp", 20, 20), broken, picture("last.bmp", 30, 10)})),
                  expect_message("Load Error", unsupported(broken)));
    // The skipped file takes no slot, so the third path ends up at index 1. The fatal assert
    // guards the indexing below.
    ASSERT_EQ(2u, frame->board.image_blocks->blocks().size());
    EXPECT_EQ(work.wfile("first.bmp"), frame->board.image_blocks->blocks()[0]->file());
    EXPECT_EQ(work.wfile("last.bmp"), frame->board.image_blocks->blocks()[1]->file());
    EXPECT_EQ((rectangle{285, 295, 315, 305}), rect_of(*frame->board.image_blocks->blocks()[1]));
    EXPECT_EQ(item_selection{frame->board.image_blocks->id_at(1)}, frame->edits.selection());
    EXPECT_EQ(2, board_item_rows());
}

TEST_F(dnd_file_ui, a_dropped_name_that_is_not_utf8_opens_by_its_bytes_and_is_shown_decoded)
{
    // wx hands dropped names over in its own form of the file system's bytes.
    write_bytes(work.file("caf\xE9.bmp"), solid_bmp(20, 10, 0x336699));
    write_bytes(work.file("r\xE9sum\xE9.png"), "not a picture at all");
    const std::string good = work.file("caf\xE9.bmp");
    const std::string bad = work.file("r\xE9sum\xE9.png");
    // A lone E9 byte is not valid UTF-8. The picture must still open by those exact bytes, while
    // the message must show the same byte as U+00E9.
    wxTEST_DIALOG(EXPECT_TRUE(drop(100, 100, {wxString(good.c_str(), *wxConvFileName), wxString(bad.c_str(), *wxConvFileName)})),
                  expect_message("Load Error", "Unsupported image file: " + wxString(from_utf8(work.path())) +
                                                   L"/r\u00E9sum\u00E9.png."));
    ASSERT_EQ(1u, frame->board.image_blocks->blocks().size());
    EXPECT_EQ(path_from_bytes(good), frame->board.image_blocks->blocks()[0]->file());
    EXPECT_EQ(20, frame->board.image_blocks->blocks()[0]->picture().width());
}

TEST_F(dnd_file_ui, a_drop_on_a_scrolled_view_lands_on_the_board_point_under_it)
{
    frame->board.board_width = 3000;
    frame->board.board_height = 2000;
    // The view is reset after the board grows and before it is scrolled, so the scroll events act
    // on the new board size.
    canvas->reset_view();
    for (const auto& [orientation, position] : {std::pair{wxHORIZONTAL, 100}, std::pair{wxVERTICAL, 50}}) {
        wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, position, orientation);
        event.SetEventObject(canvas->scroller);
        canvas->scroller->GetEventHandler()->ProcessEvent(event);
    }
    ASSERT_EQ(100, canvas->geometry().origin_x());
    ASSERT_EQ(50, canvas->geometry().origin_y());

    EXPECT_TRUE(drop(10, 10, {picture("p.bmp", 40, 30)}));
    ASSERT_EQ(1u, frame->board.image_blocks->blocks().size());
    // Window point (10, 10) plus the origin (100, 50) is board point (110, 60). A 40 x 30 picture
    // centred there spans 90 to 130 across and 45 to 75 down.
    EXPECT_EQ((rectangle{90, 45, 130, 75}), rect_of(*frame->board.image_blocks->blocks()[0]));
    // The drop does not move the view.
    EXPECT_EQ(100, canvas->geometry().origin_x());
    EXPECT_EQ(50, canvas->geometry().origin_y());
}

TEST_F(dnd_file_ui, an_empty_drop_is_accepted_and_changes_nothing)
{
    // With no paths the handler still returns true, and the board must stay unmodified.
    EXPECT_TRUE(drop(0, 0, {}));
    EXPECT_TRUE(frame->board.image_blocks->blocks().empty());
    EXPECT_FALSE(frame->modified());
}

} // namespace
} // namespace quorvel

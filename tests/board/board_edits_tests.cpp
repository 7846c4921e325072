/*
 * Drives board_edits through performing, undoing, redoing, selecting and saving, and checks what
 * that leaves behind. The fixture gives each test its own folder, fonts, filled board and log of
 * notices; edits works on that same board, so whatever an edit does can be read straight from it.
 * Gestures and direct calls both end as steps of one history, judged by its undo and redo names,
 * the modified flag, the composed pixels and the saved project bytes. Some tests set the scene by
 * changing the board directly, which leaves no step. A place is a position in a list at this
 * moment, while an id stays with its item.
 */
#include "board/board_edits.h"

#include <malloc.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/item_lists.h"
#include "board/project_file.h"
#include "board/project_fixture.h"
#include "board/standard_edits.h"
#include "view/move_gesture.h"
#include "view/resize_gesture.h"
#include "elements/user_report.h"
#include "foundation/config_element.h"
#include "foundation/text_encoding.h"

namespace quorvel::testing {
namespace {

// Every notice the windows would get.
class notice_log final : public board_notices {
public:
    // Notices are kept in the order they come, so a test can count them and look at one by index.
    // Tests that count clear the log first, because selecting an item sends a notice too.
    void board_changed(const board_change& what) override { seen.push_back(what); }
    std::vector<board_change> seen;
};

// The members are public: the table of edits below reaches them from outside the fixture.
class board_edits_test : public ::testing::Test {
public:
    // The order matters: fonts and pictures must be in the folder before fonts.load and fill_board
    // read them. The board is filled directly and not through edits, so a test begins with an
    // unmodified board and nothing to undo.
    void SetUp() override
    {
        write_board_fonts(folder);
        write_pictures(folder);
        std::wstring error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a board
        // without fonts.
        ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error)) << to_utf8(error);
        fill_board(board, fonts, folder);
    }

    // The board on screen, selection frame included.
    std::vector<std::uint32_t> pixels() const
    {
        // The surface stays 640 x 480 even when an edit changes the board's size, so pictures
        // taken before and after have the same length and can be compared word by word.
        std::vector<std::uint32_t> words(std::size_t(640) * 480);
        pixel_surface target{words.data(), 640, 480};
        // The selection is passed in so that its frame is part of the picture: an undo that
        // brought back the items but not the selection would show up in the pixels as well.
        board.compose(target, 0, 0, selection_frames::shown, picture_detail::shown, edits.selection());
        return words;
    }

    // The board as a project file says it.
    std::string project()
    {
        // Each call writes over the same file, so a caller compares the returned bytes and must
        // not go back to the file for an earlier state.
        const std::wstring path = folder.wfile("board.moodwall");
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(save_project(board, path));
        return read_bytes(to_utf8(path));
    }

    // The index is looked up anew on each call. After a deletion or a change of order the same
    // index may give another picture.
    const image_block& picture(std::size_t index) const { return *board.image_blocks->blocks()[index]; }
    const text_block& caption(std::size_t index) const { return *board.text_blocks->blocks()[index]; }
    // The items at those places now.
    item_selection at(const std::vector<item_place>& places) const
    {
        // Ids are taken from the board as it is now, so this has to be called after replace_board
        // and before an edit that removes or reorders the items meant.
        item_selection chosen;
        for (const item_place& place : places)
            chosen.add(board.id_of(place));
        return chosen;
    }
    item_id id(const item_place& place) const { return board.id_of(place); }

    // A drag of the selection from one board point through others, released at the last.
    void drag(std::int32_t x, std::int32_t y, const std::vector<std::pair<std::int32_t, std::int32_t>>& through)
    {
        // The gesture starts at the press point and works on what is selected at that moment, so
        // the caller selects first. With an empty list of points this is a plain press and
        // release.
        move_gesture gesture(edits, x, y);
        for (const auto& [to_x, to_y] : through)
            gesture.to(edits, to_x, to_y);
        gesture.end(edits);
    }
    void resize(std::size_t index, block_handle handle,
                const std::vector<std::pair<std::int32_t, std::int32_t>>& through)
    {
        // Unlike drag, this names its picture by index and does not depend on the selection.
        resize_gesture gesture(edits, id({item_kind::picture, index}), handle);
        for (const auto& [to_x, to_y] : through)
            gesture.to(edits, to_x, to_y, false);
        gesture.end(edits);
    }

    // Members are built in this order and destroyed in reverse. The initializer of edits takes
    // board and notices, so it must stay below both of them.
    temp_folder folder;
    board_fonts fonts;
    board_document board;
    notice_log notices;
    board_edits edits{board, notices};
};

// These places hold for the board as fill_board makes it. Once a test deletes or reorders items, a
// place may name a different item or none.
const item_place warm{item_kind::picture, 0};
const item_place hidden_picture{item_kind::picture, 1};
const item_place hidden_caption{item_kind::caption, 0};
const item_place shown_caption{item_kind::caption, 1};

// One row of the table: select the items, run the edit, then expect this name for the step. The
// edit gets the fixture as well, for its folder, fonts, gestures and ids.
struct edit_case {
    const char* kind;
    std::vector<item_place> selected;  // before the edit
    std::function<void(board_edits&, board_edits_test&)> edit;
    // Expected from undo_name after the edit and from redo_name after the undo.
    const wchar_t* name;
};

// The caption "Caption" lies at (-3, 460); the picture "warm" at 100..180 x 50..110.
TEST_F(board_edits_test, every_kind_of_edit_is_undone_and_redone_to_the_same_board_and_file)
{
    // change_picture takes a complete set of settings, so this starts from a copy of the present
    // ones and changes just the fields a case is about. The picture itself is untouched until the
    // edit runs.
    const auto picture_with = [](board_edits_test& t, const std::function<void(image_settings&)>& change) {
        image_settings s = t.picture(0).settings();
        change(s);
        return s;
    };
    // The same for the caption at index 1, which is the one shown_caption names.
    const auto caption_with = [](board_edits_test& t, const std::function<void(text_settings&)>& change) {
        text_settings s = t.caption(1).settings();
        change(s);
        return s;
    };
    const std::vector<edit_case> cases = {
        {"insert picture", {warm}, [](board_edits& e, board_edits_test& t) {
             EXPECT_TRUE(e.insert_picture(t.folder.wfile("cool.bmp"), 320, 240)); }, L"Insert Picture"},
        {"insert caption", {warm}, [](board_edits& e, board_edits_test& t) { e.insert_caption(t.fonts, 50, 60); },
         L"Insert Caption"},
        {"drop pictures", {shown_caption}, [](board_edits& e, board_edits_test& t) {
             // The count returned is that of the pictures added. Both files can be read, so it is
             // 2, and the two pictures together make one step.
             EXPECT_EQ(2u, e.drop_pictures({t.folder.wfile("cool.bmp"), t.folder.wfile("warm.bmp")}, 200, 300)); },
         L"Drop Pictures"},
        {"delete picture", {warm}, [](board_edits& e, board_edits_test&) { e.delete_selection(); }, L"Delete Picture"},
        {"delete caption", {shown_caption}, [](board_edits& e, board_edits_test&) { e.delete_selection(); },
         L"Delete Caption"},
        {"move picture", {warm}, [](board_edits&, board_edits_test& t) {
             // Only the last point decides where the picture ends: (170, 95) is 50 right and 25
             // below the press at (120, 70), so its corner goes from (100, 50) to (150, 75).
             t.drag(120, 70, {{150, 90}, {170, 95}}); }, L"Move Picture"},
        {"move caption", {shown_caption}, [](board_edits&, board_edits_test& t) {
             // The press at (0, 462) lies just inside the caption. The way to (40, 400) is 40
             // right and 62 up, which takes the caption from (-3, 460) to (37, 398).
             t.drag(0, 462, {{40, 400}}); }, L"Move Caption"},
        {"resize picture", {warm}, [](board_edits&, board_edits_test& t) {
             // The right handle sits at x 180, halfway down the picture at y 80. Dragging it to
             // 230 widens the picture from 80 to 130 and leaves the left edge alone.
             t.resize(0, block_handle::right, {{200, 80}, {230, 80}}); }, L"Resize Picture"},
        {"wheel on a picture", {warm}, [](board_edits& e, board_edits_test&) { e.turn_wheel(120, false); },
         L"Picture Distance Scale"},
        {"shift wheel on a picture", {warm}, [](board_edits& e, board_edits_test&) { e.turn_wheel(-120, true); },
         L"Picture Blending Scale"},
        {"wheel on a caption", {shown_caption}, [](board_edits& e, board_edits_test&) { e.turn_wheel(-120, false); },
         L"Caption Size"},
        {"shift wheel on a caption", {shown_caption}, [](board_edits& e, board_edits_test&) { e.turn_wheel(120, true); },
         L"Caption Transparency"},
        {"picture setting", {warm}, [picture_with](board_edits& e, board_edits_test& t) {
             // Two fields change in one call and still make one step: the right edge goes from 180
             // to 100 + 300 = 400, and the mask changes with it.
             e.change_picture(t.id(warm), picture_with(t, [](image_settings& s) { s.right = s.left + 300; s.mask_type = mask_kind::horizontal_cylinder; }),
                              L"Picture Width"); }, L"Picture Width"},
        {"picture visibility", {warm}, [picture_with](board_edits& e, board_edits_test& t) {
             e.change_picture(t.id(warm), picture_with(t, [](image_settings& s) { s.visible = false; }), L"Picture Visibility"); },
         L"Picture Visibility"},
        {"caption setting", {shown_caption}, [caption_with](board_edits& e, board_edits_test& t) {
             // The font and its name are set together, so that the font drawn and the name beside
             // it agree.
             e.change_caption(t.id(shown_caption), caption_with(t, [&t](text_settings& s) {
                 s.text = L"Other words";
                 s.font = t.fonts.font_by_name(L"Soul");
                 s.font_name = L"Soul";
                 s.colour.green = 0.5f;
             }), L"Caption Text"); }, L"Caption Text"},
        {"picture file", {warm}, [](board_edits& e, board_edits_test& t) {
             EXPECT_TRUE(e.change_picture_file(t.id(warm), t.folder.wfile("cool.bmp"))); }, L"Picture File"},
        {"bring a picture to front", {warm}, [](board_edits& e, board_edits_test&) { e.bring_selection_to_front(); },
         L"Bring Picture to Front"},
        {"bring a caption to front", {hidden_caption},
         [](board_edits& e, board_edits_test&) { e.bring_selection_to_front(); }, L"Bring Caption to Front"},
        {"original size", {warm}, [](board_edits& e, board_edits_test&) { e.use_original_size(); }, L"Use Original Size"},
        {"project settings", {}, [](board_edits& e, board_edits_test&) {
             // The new size and background go in with one call, so one undo has to bring back
             // both.
             e.change_board(500, 300, 0xFF808000u); }, L"Project Settings"},
        {"print resolution alone", {}, [](board_edits& e, board_edits_test&) {
             // The size is the one the board already has, so this case rests on the fourth
             // argument. A print resolution need not show in the pixels; the check further down
             // also accepts a difference found in the project bytes alone.
             e.change_board(640, 480, 0xFF102030u, 300); }, L"Project Settings"},
        // Many items at once, each one step named for it.
        {"move 3 items", {shown_caption, warm, hidden_picture}, [](board_edits&, board_edits_test& t) {
             // The items are picked out of drawing order and are of both kinds. The drag moves all
             // three by the same (-30, -50), the way from (120, 70) to (90, 20).
             t.drag(120, 70, {{130, 60}, {90, 20}}); }, L"Move 3 Items"},
        {"delete 3 items", {hidden_caption, warm, shown_caption}, [](board_edits& e, board_edits_test&) {
             // Undoing this has to put items back into two lists at the right positions, which the
             // comparison of ids in order checks.
             e.delete_selection(); }, L"Delete 3 Items"},
        {"delete everything", {hidden_picture, warm, hidden_caption, shown_caption},
         [](board_edits& e, board_edits_test&) { e.delete_selection(); }, L"Delete 4 Items"},
        {"bring 2 items to front", {hidden_caption, warm}, [](board_edits& e, board_edits_test&) {
             e.bring_selection_to_front(); }, L"Bring 2 Items to Front"},
        {"wheel on 2 pictures", {warm, hidden_picture, shown_caption}, [](board_edits& e, board_edits_test&) {
             // Three items are selected, but the kind passed narrows the turn to the two pictures.
             e.turn_wheel(120, false, item_kind::picture); }, L"Picture Distance Scale"},
        {"a setting of 2 captions", {shown_caption, hidden_caption}, [](board_edits& e, board_edits_test&) {
             // A change is passed here in place of finished settings, so captions that differ in
             // other settings can share one edit without being made alike.
             e.change_selected_captions([](text_settings& s) { s.shadow = 1; s.font_size = 48; }, L"Caption Size"); },
         L"Caption Size"},
        {"original size of 2 pictures", {hidden_picture, warm}, [](board_edits& e, board_edits_test&) {
             e.use_original_size(); }, L"Use Original Size"},
    };
    // The cases share one fixture, so each pass begins by replacing the board. That also clears
    // the steps and the selection effects of the case before.
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.kind);
        board_document fresh;
        fill_board(fresh, fonts, folder);
        // The second argument says the new board counts as saved, which is why modified must be
        // false a few lines on.
        edits.replace_board(fresh, true);
        const item_selection selected = at(c.selected);
        const std::vector<item_id> ids = board.all_items();
        // Selecting comes before the first pixels are taken, because the frame is drawn into them
        // and must be there again after the undo.
        edits.select(selected);
        const std::vector<std::uint32_t> pixels_before = pixels();
        const std::string project_before = project();
        // Nothing but a selection has happened so far, and that must neither modify the board nor
        // make a step.
        ASSERT_FALSE(edits.modified());
        ASSERT_FALSE(edits.can_undo());

        c.edit(edits, *this);
        EXPECT_TRUE(edits.modified());
        EXPECT_EQ(c.name, edits.undo_name());
        EXPECT_FALSE(edits.can_redo());
        const std::vector<std::uint32_t> pixels_after = pixels();
        const std::string project_after = project();
        const item_selection selection_after = edits.selection();
        const std::vector<item_id> ids_after = board.all_items();
        // Without this, an edit that did nothing at all would pass the undo and redo comparisons
        // below. Either the pixels or the file may show the change, since some edits touch only
        // hidden items or stored values.
        EXPECT_TRUE(pixels_after != pixels_before || project_after != project_before);

        edits.undo();
        // Comparing inside EXPECT_TRUE keeps the pixel words out of the failure message.
        EXPECT_TRUE(pixels() == pixels_before);
        EXPECT_EQ(project_before, project());
        EXPECT_EQ(selected, edits.selection());
        // The items are the very ones that were there, by id, in their order.
        EXPECT_EQ(ids, board.all_items());
        // The history has come back to the state that was saved, so the board is unmodified again
        // even though a step can still be redone.
        EXPECT_FALSE(edits.modified());
        EXPECT_FALSE(edits.can_undo());
        EXPECT_EQ(c.name, edits.redo_name());

        edits.redo();
        EXPECT_TRUE(pixels() == pixels_after);
        EXPECT_EQ(project_after, project());
        EXPECT_EQ(selection_after, edits.selection());
        // An inserted item must come back from redo under the id it first had, or later steps that
        // name it by id would not find it.
        EXPECT_EQ(ids_after, board.all_items());
        EXPECT_TRUE(edits.modified());

        // Saved here, the board is modified again on either side of this state.
        edits.mark_saved();
        // The saved state is now the one after the step. The undo below leaves it, which counts as
        // a modification, and the redo returns to it.
        EXPECT_FALSE(edits.modified());
        edits.undo();
        EXPECT_TRUE(edits.modified());
        edits.redo();
        EXPECT_FALSE(edits.modified());
    }
}

// A large picture is placed smaller, centred on the point, on top and selected; one that
// cannot be read is reported and adds nothing, not even an undo step.
TEST_F(board_edits_test, an_inserted_picture_is_centred_on_top_and_selected_or_reported)
{
    write_bytes(folder.file("tall.bmp"), solid_bmp(600, 1000, 0x336699));
    // A new picture is appended, so the old size is also its index.
    const std::size_t before = board.image_blocks->size();
    ASSERT_TRUE(edits.insert_picture(folder.wfile("tall.bmp"), 1000, 1000));
    ASSERT_EQ(board.image_blocks->size(), before + 1);
    EXPECT_EQ(edits.selection(), item_selection{board.id_of({item_kind::picture, before})});
    const image_block& inserted = picture(before);
    EXPECT_EQ(inserted.file(), folder.wfile("tall.bmp"));
    // 600 x 1000 becomes 480 x 800 around (1000, 1000).
    EXPECT_EQ(inserted.left(), 760);
    // The point given is the centre: left is 1000 - 480 / 2 = 760 and top is 1000 - 800 / 2 = 600.
    // Both sides shrink by the same 4/5, so the proportions stay.
    EXPECT_EQ(inserted.top(), 600);
    EXPECT_EQ(inserted.width(), 480);
    EXPECT_EQ(inserted.height(), 800);

    write_bytes(folder.file("notes.txt"), "no picture");
    // One path has no file and the other has a file that is not an image. Both must end in the
    // same report.
    for (const std::wstring& bad : {folder.wfile("missing.png"), folder.wfile("notes.txt")}) {
        // Cleared on each pass, so the report of the first bad file cannot pass for that of the
        // second.
        reset_last_report();
        const std::wstring undo = edits.undo_name();
        EXPECT_FALSE(edits.insert_picture(bad, 5, 5));
        EXPECT_EQ(last_report().caption, L"Load Error");
        EXPECT_EQ(last_report().text, L"Unsupported image file: " + bad + L".");
        EXPECT_EQ(board.image_blocks->size(), before + 1);
        EXPECT_EQ(edits.selection(), item_selection{board.id_of({item_kind::picture, before})});
        EXPECT_EQ(edits.undo_name(), undo);
    }
}

TEST_F(board_edits_test, a_missing_pictures_new_file_takes_its_place_exactly)
{
    // The placeholder is prepared on a separate board and brought in as a saved one, so that the
    // change of file is the first step of a new history.
    board_document fresh;
    fill_board(fresh, fonts, folder);
    image_block& missing = *fresh.image_blocks->blocks()[0];
    config_element element;
    // The element is a full record of the picture with just the file name exchanged, so the
    // placeholder keeps the placement and settings the picture had.
    missing.write_element(element);
    element.property(L"filename").set_string(folder.wfile("gone.bmp"));
    missing.become_placeholder(element);
    const image_settings place = missing.settings();
    edits.replace_board(fresh, true);
    const std::string project_before = project();
    const std::vector<std::uint32_t> pixels_before = pixels();

    write_bytes(folder.file("broken.bmp"), "not a picture");
    reset_last_report();
    // A failed change must leave the placeholder as it was and add no step, since there would be
    // nothing to undo.
    EXPECT_FALSE(edits.change_picture_file(id(warm), folder.wfile("broken.bmp")));
    EXPECT_EQ(last_report().caption, L"Load Error");
    EXPECT_EQ(last_report().text, L"Unsupported image file: " + folder.wfile("broken.bmp") + L".");
    EXPECT_TRUE(picture(0).placeholder());
    EXPECT_FALSE(edits.can_undo());

    // cool.bmp is 20 x 50; the placeholder is 80 x 60 and keeps that.
    ASSERT_TRUE(edits.change_picture_file(id(warm), folder.wfile("cool.bmp")));
    EXPECT_FALSE(picture(0).placeholder());
    EXPECT_EQ(picture(0).settings(), place);
    EXPECT_EQ(picture(0).file(), folder.wfile("cool.bmp"));
    // The picture must be resampled to its box as part of the edit, not left for later.
    EXPECT_TRUE(picture(0).cache_is_current());
    EXPECT_TRUE(edits.modified());
    EXPECT_TRUE(pixels() != pixels_before);

    // Undo goes back to the placeholder and not merely to the old file name, so the project bytes
    // and the drawn box must match exactly.
    edits.undo();
    EXPECT_TRUE(picture(0).placeholder());
    EXPECT_EQ(project(), project_before);
    EXPECT_TRUE(pixels() == pixels_before);
    EXPECT_FALSE(edits.modified());
}

TEST_F(board_edits_test, each_change_is_told_to_the_windows_once)
{
    // Selecting sends a notice of its own, so it is done before the log is cleared.
    edits.select(id(warm));
    notices.seen.clear();
    edits.turn_wheel(120, false);
    ASSERT_EQ(1u, notices.seen.size());
    EXPECT_TRUE(notices.seen[0].items);
    EXPECT_TRUE(notices.seen[0].title);  // the board became modified
    EXPECT_TRUE(notices.seen[0].history);
    // A changed setting leaves the list of items as it was, so a window showing that list need not
    // rebuild it.
    EXPECT_FALSE(notices.seen[0].item_list);

    notices.seen.clear();
    edits.delete_selection();
    ASSERT_EQ(1u, notices.seen.size());
    EXPECT_TRUE(notices.seen[0].item_list);
    EXPECT_TRUE(notices.seen[0].selection);
    EXPECT_FALSE(notices.seen[0].title);  // it was modified already

    // Two steps are undone, the deletion and then the wheel turn. The second of them reaches the
    // saved board, so that notice carries the title flag.
    notices.seen.clear();
    edits.undo();
    edits.undo();
    ASSERT_EQ(2u, notices.seen.size());
    EXPECT_TRUE(notices.seen[1].title);  // back at the saved board
    EXPECT_FALSE(edits.modified());

    // Selecting is told, but is no edit.
    notices.seen.clear();
    edits.select(id(shown_caption));
    ASSERT_EQ(1u, notices.seen.size());
    EXPECT_TRUE(notices.seen[0].selection);
    EXPECT_FALSE(edits.modified());
    // Selecting must not throw away the steps that can be redone. Both were undone, so the next to
    // redo is the earlier one, the wheel turn.
    EXPECT_EQ(L"Picture Distance Scale", edits.redo_name());
    edits.select(id(shown_caption));  // no change, no notice
    EXPECT_EQ(1u, notices.seen.size());
}

TEST_F(board_edits_test, select_all_takes_every_item_in_drawing_order_and_is_no_step)
{
    notices.seen.clear();
    edits.select_all();
    // Drawing order here means the pictures in their order, then the captions in theirs; hidden
    // items are included.
    EXPECT_EQ(edits.selection(), at({warm, hidden_picture, hidden_caption, shown_caption}));
    ASSERT_EQ(1u, notices.seen.size());
    EXPECT_TRUE(notices.seen[0].selection);
    EXPECT_FALSE(edits.can_undo());
    EXPECT_FALSE(edits.modified());
    // Ids of items not on the board are passed over.
    edits.select(item_selection{fresh_item_id(), id(warm)});
    EXPECT_EQ(edits.selection(), at({warm}));
    edits.deselect_all();
    EXPECT_TRUE(edits.selection().empty());
}

TEST_F(board_edits_test, a_drag_from_press_to_release_is_one_step)
{
    edits.select(id(warm));
    // The gesture is driven by hand and not through drag, so that the state between press and
    // release can be looked at.
    move_gesture gesture(edits, 120, 70);
    // There are 39 moves, ending at x = 159, y = 70 + 159 % 7 = 75. The picture ends 39 to the
    // right, at left 139, and a single undo must take back the whole way.
    for (int x = 121; x < 160; ++x)
        gesture.to(edits, x, 70 + x % 7);
    // The board is modified while the picture is away from where it lay.
    EXPECT_TRUE(edits.modified());
    EXPECT_FALSE(edits.can_undo());  // not while dragging
    gesture.end(edits);
    EXPECT_EQ(L"Move Picture", edits.undo_name());
    EXPECT_EQ(139, picture(0).left());
    edits.undo();
    EXPECT_EQ(100, picture(0).left());
    EXPECT_EQ(50, picture(0).top());
    EXPECT_FALSE(edits.can_undo());
    EXPECT_FALSE(edits.modified());
}

TEST_F(board_edits_test, a_drag_or_a_resize_that_changes_nothing_is_no_step)
{
    // The last point in each case brings things back to the start: the press point (120, 70) for
    // the drag, the old right edge 180 for the resize.
    const struct {
        const char* name;
        bool resize;
        std::vector<std::pair<std::int32_t, std::int32_t>> through;
    } cases[] = {
        {"press and release", false, {}},
        {"drag that comes back", false, {{150, 80}, {120, 70}}},
        {"resize that comes back", true, {{210, 80}, {180, 80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edits.select(id(warm));
        if (c.resize)
            resize(0, block_handle::right, c.through);
        else
            drag(120, 70, c.through);
        EXPECT_FALSE(edits.modified());
        EXPECT_FALSE(edits.can_undo());
        // The history must be empty, not just at its beginning with a step left to redo.
        EXPECT_EQ(0u, edits.history().size());
        // A resize lets the cache fall behind while it goes on. Even when it ends at the old size
        // and makes no step, the cache must be current again.
        EXPECT_TRUE(picture(0).cache_is_current());
    }
}

// A resize is drawn stretched while it goes on; its step makes the cache at the new size.
TEST_F(board_edits_test, a_resize_keeps_the_cache_until_released)
{
    edits.select(id(warm));
    resize_gesture gesture(edits, id(warm), block_handle::right);
    gesture.to(edits, 230, 80, false);
    EXPECT_EQ(230, picture(0).right());
    EXPECT_FALSE(picture(0).cache_is_current());
    gesture.end(edits);
    EXPECT_TRUE(picture(0).cache_is_current());
    // The new width is 230 - 100 = 130, and the cache must have been made at that size.
    EXPECT_EQ(130, picture(0).cache().width());
    EXPECT_EQ(L"Resize Picture", edits.undo_name());
}

// A move that would take any one of the items past the int range is refused whole:
// nothing wraps to the far side of the board.
TEST_F(board_edits_test, a_move_of_many_past_the_int_range_is_refused_whole)
{
    // The caption is put 5 above the lowest x. A drag by -5 lands exactly on the limit and is
    // allowed; a drag by -10 would need lowest - 5, which an int32 cannot hold.
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // This is a step of its own, made before the gesture; the name checked at the end must be that
    // of the move.
    edits.change_caption(id(shown_caption), [&] {
        text_settings s = caption(1).settings();
        s.x = lowest + 5;
        return s;
    }(), L"Caption Position");
    edits.select(at({warm, shown_caption}));
    move_gesture gesture(edits, 120, 70);
    gesture.to(edits, 115, 70);
    EXPECT_EQ(95, picture(0).left());
    EXPECT_EQ(lowest, caption(1).x);
    gesture.to(edits, 110, 70);  // the caption would pass the limit
    // The picture alone could go to 90. It stays at 95 because the selection moves together or not
    // at all.
    EXPECT_EQ(95, picture(0).left());
    EXPECT_EQ(lowest, caption(1).x);
    // The refused point does not cancel the drag: the last position that was accepted becomes the
    // step.
    gesture.end(edits);
    EXPECT_EQ(L"Move 2 Items", edits.undo_name());
}

TEST_F(board_edits_test, use_original_size_keeps_the_top_left_corner_and_resamples)
{
    // "warm" is a 40 x 30 picture stretched over 100..180 x 50..110.
    edits.select(id(warm));
    edits.use_original_size();
    EXPECT_EQ(L"Use Original Size", edits.undo_name());
    EXPECT_EQ(100, picture(0).left());
    EXPECT_EQ(50, picture(0).top());
    EXPECT_EQ(140, picture(0).right());
    EXPECT_EQ(80, picture(0).bottom());
    // The cache now has the picture's own size, so it has been made again and not kept from the 80
    // x 60 box.
    EXPECT_EQ(40, picture(0).cache().width());
    EXPECT_EQ(30, picture(0).cache().height());
}

TEST_F(board_edits_test, use_original_size_is_refused_past_the_int_limit_and_without_a_picture)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The board is filled with two pictures, so this one, which has no image loaded, gets index 2.
    board.image_blocks->append(std::make_unique<image_block>());
    // The original size is 40 x 30. With left at most - 40 the right edge is exactly the limit;
    // with most - 39 it would be most + 1. The bottom edge works the same way with 30.
    const struct {
        const char* name;
        std::size_t index;
        std::int32_t left, top;
        bool changes;
    } cases[] = {
        {"right edge lands on the limit", 0, most - 40, 50, true},
        {"bottom edge lands on the limit", 0, 100, most - 30, true},
        {"right edge would pass the limit", 0, most - 39, 50, false},
        {"bottom edge would pass the limit", 0, 100, most - 29, false},
        {"no picture", 2, 100, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image_block& block = *board.image_blocks->blocks()[c.index];
        // The 10 x 10 box is set directly on the block, so can_undo can become true only through
        // the edit under test.
        block.set_placement(c.left, c.top, c.left + 10, c.top + 10);
        edits.select(id({item_kind::picture, c.index}));
        edits.use_original_size();
        EXPECT_EQ(c.changes, edits.can_undo());
        EXPECT_EQ(c.left, block.left());
        EXPECT_EQ(c.top, block.top());
        // A refused edit leaves the 10 x 10 box. The cases that change anything all use picture 0,
        // so its own size is the right one to expect.
        EXPECT_EQ(c.changes ? c.left + picture(0).picture().width() : c.left + 10, block.right());
        EXPECT_EQ(c.changes ? c.top + picture(0).picture().height() : c.top + 10, block.bottom());
        // Steps are taken back so that the next case again starts with nothing to undo.
        while (edits.can_undo())
            edits.undo();
    }
}

TEST_F(board_edits_test, wheel_turns_on_one_setting_of_one_item_are_one_step)
{
    edits.select(id(warm));
    // The scale does not go below 0, and turns that change nothing must not leave an empty step.
    for (int i = 0; i < 3; ++i)
        edits.turn_wheel(-120, false);
    EXPECT_EQ(0, picture(0).distance_scale());  // it was 0 already: the turns changed nothing
    EXPECT_FALSE(edits.can_undo());

    // Three turns add one each and merge into a single step from 0 to 3.
    for (int i = 0; i < 3; ++i)
        edits.turn_wheel(120, false);
    EXPECT_EQ(3, picture(0).distance_scale());
    // Two turns take the mask scale from 6 to 4 as one step. The same item and the same wheel are
    // not enough to merge with the turns before; the setting must match too.
    edits.turn_wheel(-120, true);  // another setting: a step of its own
    edits.turn_wheel(-120, true);
    EXPECT_EQ(4, picture(0).mask_scale());
    edits.select(id(shown_caption));
    edits.turn_wheel(-120, false);
    edits.select(id(warm));
    // The scale goes from 3 to 4 as a new step. Merging it into the first would reorder it before
    // the blending and caption steps that lie between.
    edits.turn_wheel(120, false);  // the picture again, but not right after its last turn
    EXPECT_EQ(4, picture(0).distance_scale());

    EXPECT_EQ(L"Picture Distance Scale", edits.undo_name());
    // Four steps come off in turn: distance 4 to 3, caption size, blending 4 to 6, distance 3 to
    // 0.
    edits.undo();
    EXPECT_EQ(3, picture(0).distance_scale());
    EXPECT_EQ(L"Caption Size", edits.undo_name());
    edits.undo();
    EXPECT_EQ(L"Picture Blending Scale", edits.undo_name());
    edits.undo();
    EXPECT_EQ(6, picture(0).mask_scale());
    EXPECT_EQ(L"Picture Distance Scale", edits.undo_name());
    edits.undo();
    EXPECT_EQ(0, picture(0).distance_scale());
    EXPECT_FALSE(edits.can_undo());
    EXPECT_FALSE(edits.modified());
}

TEST_F(board_edits_test, turns_that_come_back_leave_no_step_and_a_save_ends_the_merging)
{
    edits.select(id(warm));
    // The turns run 1, 2, 1, 0. The merged step ends where it began, so it is removed altogether.
    edits.turn_wheel(120, false);
    edits.turn_wheel(120, false);
    edits.turn_wheel(-120, false);
    edits.turn_wheel(-120, false);
    EXPECT_FALSE(edits.can_undo());
    EXPECT_FALSE(edits.modified());

    edits.turn_wheel(120, false);
    // The saved state has scale 1. Were the next turn merged into the step before, one undo would
    // go from 2 straight to 0 and the saved state could not be reached.
    edits.mark_saved();
    edits.turn_wheel(120, false);  // after the save: a new step
    edits.undo();
    EXPECT_EQ(1, picture(0).distance_scale());
    EXPECT_FALSE(edits.modified());
    edits.undo();
    EXPECT_EQ(0, picture(0).distance_scale());
    EXPECT_TRUE(edits.modified());
}

TEST_F(board_edits_test, an_edit_during_a_drag_splits_it_and_the_drag_goes_on)
{
    edits.select(id(warm));
    move_gesture gesture(edits, 120, 70);
    gesture.to(edits, 130, 70);
    // The wheel turn comes in mid-drag, with the picture at left 110. The way so far is closed as
    // a step, the turn becomes the second, and the rest from 110 to 120 becomes the third.
    edits.turn_wheel(120, false);
    gesture.to(edits, 140, 70);
    gesture.end(edits);
    EXPECT_EQ(120, picture(0).left());
    EXPECT_EQ(1, picture(0).distance_scale());
    edits.undo();  // the second part of the drag
    EXPECT_EQ(110, picture(0).left());
    EXPECT_EQ(1, picture(0).distance_scale());
    edits.undo();  // the wheel
    EXPECT_EQ(0, picture(0).distance_scale());
    edits.undo();  // the first part
    EXPECT_EQ(100, picture(0).left());
    EXPECT_FALSE(edits.modified());
}

TEST_F(board_edits_test, the_history_keeps_the_latest_200_steps)
{
    edits.select(id(warm));
    // Each call moves the left edge by 1 from 100, ending at 350. These steps share item and name
    // but do not merge as wheel turns do, so the oldest 50 of them are dropped.
    for (int i = 0; i < 250; ++i)
        edits.change_picture(id(warm), [&] { image_settings s = picture(0).settings(); s.left += 1; return s; }(),
                             L"Picture X");
    int undone = 0;
    while (edits.can_undo()) {
        edits.undo();
        ++undone;
    }
    EXPECT_EQ(200, undone);
    // 350 less the 200 steps kept is 150, the state after the 50 dropped edits.
    EXPECT_EQ(150, picture(0).left());
    // The saved board lies past the oldest step kept: it cannot be reached any more.
    EXPECT_TRUE(edits.modified());
    edits.redo();
    EXPECT_EQ(151, picture(0).left());
}

TEST_F(board_edits_test, new_and_open_start_the_history_again)
{
    edits.select(id(warm));
    edits.delete_selection();
    board_document fresh;
    // An empty board passed as not saved counts as modified at once, although its history has no
    // steps.
    edits.replace_board(fresh, false);  // New Project: never saved
    EXPECT_FALSE(edits.can_undo());
    EXPECT_TRUE(edits.modified());
    EXPECT_TRUE(board.image_blocks->empty());
    board_document opened;
    fill_board(opened, fonts, folder);
    edits.replace_board(opened, true);  // Open Project
    EXPECT_FALSE(edits.modified());
    EXPECT_EQ(2u, board.image_blocks->size());
}

std::size_t heap_in_use()
{
    // glibc counts ordinary blocks in uordblks and blocks mapped on their own in hblkhd. A buffer
    // of many megabytes may be in the second, so both are added.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A deleted picture's pixels move into the history and back: no second copy is made.
TEST_F(board_edits_test, a_deleted_picture_is_kept_by_the_history_without_a_copy)
{
    auto big = std::make_unique<image_block>();
    image picture;
    ASSERT_TRUE(picture.create(4000, 3000));
    big->set_placement(0, 0, 400, 300);
    big->set_picture(std::move(picture));
    // The address is remembered so that, after deletion and undo, the test can tell the same
    // buffer from an equal copy.
    const std::uint32_t* pixels = big->picture().words();
    board.image_blocks->append(std::move(big));
    edits.select(id({item_kind::picture, 2}));

    // Measured with the picture already on the board, so a second copy would show as 48 MB more,
    // far past the 1 MB allowed for the step itself.
    const std::size_t before = heap_in_use();
    edits.delete_selection();
    EXPECT_EQ(2u, board.image_blocks->size());
    // 4000 x 3000 words are 48 MB; the step itself is a few hundred bytes.
    EXPECT_LT(heap_in_use(), before + 1024 * 1024);

    edits.undo();
    ASSERT_EQ(3u, board.image_blocks->size());
    // The same address shows the buffer itself came back; the memory limit alone could not tell
    // this from a copy whose original had been freed.
    EXPECT_EQ(pixels, board.image_blocks->blocks()[2]->picture().words());
    EXPECT_LT(heap_in_use(), before + 1024 * 1024);
}

// The extension point: an edit kind the board does not know goes the same way.
TEST_F(board_edits_test, a_new_kind_of_edit_needs_nothing_but_perform)
{
    class double_width final : public board_edit {
    public:
        std::wstring name() const override { return L"Double Width"; }
        // Halving takes back doubling exactly, since a doubled width is even. An edit must restore
        // the very values it found.
        void redo(board_document& b) override { b.board_width *= 2; }
        void undo(board_document& b) override { b.board_width /= 2; }
        // What is set here is what the windows are told: the test finds this flag in the one
        // notice sent.
        board_change touches() const override
        {
            board_change what;
            what.board = true;
            return what;
        }
    };
    notices.seen.clear();
    // perform applies the edit through its redo, so the width is doubled already when it returns,
    // and then takes it into the history.
    edits.perform(std::make_unique<double_width>());
    EXPECT_EQ(1280, board.board_width);
    ASSERT_EQ(1u, notices.seen.size());
    EXPECT_TRUE(notices.seen[0].board);
    EXPECT_TRUE(edits.modified());
    EXPECT_EQ(L"Double Width", edits.undo_name());
    edits.undo();
    EXPECT_EQ(640, board.board_width);
    EXPECT_FALSE(edits.modified());
}

} // namespace
} // namespace quorvel::testing

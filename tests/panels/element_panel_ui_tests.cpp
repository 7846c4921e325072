// The board items list driven through its list events and menu commands.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/mw_application.h"
#include "canvas/canvas_items.h"
#include "canvas/mw_canvas.h"
#include "elements/image_block_list.h"
#include "elements/selection_frame.h"
#include "elements/text_block_list.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "panels/board_item_rows.h"
#include "panels/element_list_ctrl.h"
#include "panels/mw_element_panel.h"
#include "panels/mw_properties_panel.h"
#include "support/frame_fixture.h"
#include "support/picture_files.h"
#include "support/test_support.h"
#include "support/inserted_pictures.h"

namespace quorvel {
namespace {

using testing::choose;
using testing::chosen;
using testing::place_caption;
using testing::save_solid_picture;

// A picture's row shows what follows the last slash or backslash of its file path.
// "C:\\photos\\b.png" gives "b.png", while "bare.png" has no separator and "C:/photos/" has
// nothing after it, so both give an empty text. Such pictures still take a row, which keeps row
// numbers in step with block positions.
TEST(board_item_rows, pictures_first_then_captions)
{
    image_block_list images;
    text_block_list texts;
    for (const wchar_t* path : {L"C:/photos/a.jpg", L"C:\\photos\\b.png", L"bare.png", L"C:/photos/"}) {
        images.append(std::make_unique<image_block>());
        images.blocks().back()->set_file(path);
    }
    for (const wchar_t* text : {L"Hello", L"World", L"Again"}) {
        texts.append(std::make_unique<text_block>());
        texts.blocks().back()->text = text;
    }
    // The ids are given caption first, but the highlight goes by row. Picture 1 is row 1, and
    // caption 1 comes after the four pictures, at row 4 + 1 = 5.
    const item_selection selection{texts.id_at(1), images.id_at(1)};

    const std::vector<board_item_row> rows = board_item_rows(images, texts, selection);
    const std::vector<std::wstring> texts_shown = {L"a.jpg", L"b.png", L"", L"", L"Hello", L"World", L"Again"};
    const std::vector<bool> highlights = {false, true, false, false, false, true, false};
    // The sizes must match before the loop, since it indexes the expected vectors by the row count
    // that came back.
    ASSERT_EQ(texts_shown.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(texts_shown[i], rows[i].text) << i;
        EXPECT_EQ(highlights[i], rows[i].highlighted) << i;
    }
    EXPECT_TRUE(board_item_rows(image_block_list(), text_block_list(), item_selection{}).empty());
}

// With three pictures and two captions, rows 0 to 2 are pictures and rows 3 and 4 are captions,
// whose index is the row less the picture count: 4 - 3 = 1. Row 5 is the first past the end. A row
// that names nothing gives kind none with index 0.
TEST(board_item_rows, a_row_number_names_a_block_by_position)
{
    using kind = board_item::kind;
    const struct {
        long row;
        kind type;
        std::size_t index;
    } cases[] = {
        {-1, kind::none, 0}, {0, kind::image, 0}, {2, kind::image, 2}, {3, kind::text, 0},
        {4, kind::text, 1},  {5, kind::none, 0},  {1000, kind::none, 0},
    };
    for (const auto& c : cases) {
        const board_item item = board_item_at(c.row, 3, 2);
        EXPECT_EQ(c.type, item.type) << c.row;
        EXPECT_EQ(c.index, item.index) << c.row;
    }
    // Without pictures the captions begin at row 0, and on an empty board even row 0 names
    // nothing.
    EXPECT_EQ(kind::text, board_item_at(0, 0, 1).type);
    EXPECT_EQ(kind::none, board_item_at(0, 0, 0).type);
}

class element_panel_test : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with the null pointers below.
        ASSERT_TRUE(start_shown_frame());
        canvas = frame->canvas;
        panel = frame->element_panel;
        list = panel->list_ctrl;
        // A real pop-up would wait for the user, so this function takes its place: it notes the
        // labels and the position and returns at once. It also checks that each item is a plain
        // command without help text.
        panel->menu_presenter = [this](wxMenu& menu, const wxPoint& at) {
            ++menus_shown;
            // The labels are those of the latest menu only, while menus_shown counts all menus of
            // the test.
            menu_labels.clear();
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                menu_labels.push_back(item->GetItemLabel().ToStdWstring());
                EXPECT_FALSE(item->IsCheckable());
                EXPECT_EQ("", item->GetHelp());
            }
            menu_at = at;
            // The user's choice reaches the panel as a pop-up's choice would.
            if (chosen_command != 0) {
                // The command is processed before the presenter returns, so once right_click() is
                // back its effect can be checked. With chosen_command at 0 the menu is only
                // recorded, as if the user had dismissed it.
                wxCommandEvent choice(wxEVT_MENU, chosen_command);
                choice.SetEventObject(&menu);
                panel->GetEventHandler()->ProcessEvent(choice);
            }
        };
    }

    std::wstring make_picture(const std::string& name, int w, int h)
    {
        return save_solid_picture(work, name, w, h, 0xFF996633);
    }

    // Pictures and captions as the canvas adds them, then nothing selected and the list rebuilt.
    image_block& add_picture(const std::string& name, int w = 20, int h = 10)
    {
        EXPECT_TRUE(testing::insert_picture(frame->board, make_picture(name, w, h), 100, 100));
        // A new picture goes to the back of the blocks. The blocks are held through pointers, so
        // the returned reference still names the same picture after the stacking order changes,
        // but not after the picture is deleted.
        image_block& block = *frame->board.image_blocks->blocks().back();
        frame->edits.deselect_all();
        panel->refresh();
        return block;
    }

    text_block& add_caption(const std::wstring& text, int x = 300, int y = 200)
    {
        // Unlike add_picture(), this does not clear the selection afterwards, so a test that
        // depends on the selection sets it itself.
        text_block& block = place_caption(frame->board, frame->fonts, text, x, y);
        panel->refresh();
        return block;
    }

    // Builds the event by hand and runs its handlers before returning, so a test can check the
    // outcome on the next line. The event only reports a row; it does not change the list's own
    // highlight.
    void list_event(wxEventType type, long row, wxPoint at = wxDefaultPosition)
    {
        wxListEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(row);
        event.m_pointDrag = at;
        list->GetEventHandler()->ProcessEvent(event);
    }
    // A click on a row: the others lose their highlight, as the list does it.
    void pick(long row)
    {
        // A row outside the list, such as -1, ends the loop before its first turn and leaves every
        // highlight alone. The clicked row is not given the selected state here, only reported by
        // the event that follows.
        for (long other = 0; row >= 0 && row < list->GetItemCount() && other < list->GetItemCount(); ++other)
            if (other != row)
                list->SetItemState(other, 0, wxLIST_STATE_SELECTED);
        list_event(wxEVT_LIST_ITEM_SELECTED, row);
    }
    // A Ctrl+click on a row: the others keep theirs.
    void pick_too(long row) { list_event(wxEVT_LIST_ITEM_SELECTED, row); }
    // A key pressed in the list, as the list reports it.
    void press_key(int code)
    {
        // The event names no row, so what the Delete key removes has to come from the selection.
        wxListEvent event(wxEVT_LIST_KEY_DOWN, list->GetId());
        event.SetEventObject(list);
        event.m_code = code;
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Sends the activation alone. A real double-click selects the row first, so a test that needs
    // the selection calls pick() before this.
    void activate(long row) { list_event(wxEVT_LIST_ITEM_ACTIVATED, row); }
    // No selection event goes ahead of the right click, so selecting the row under the pointer is
    // up to the panel.
    void right_click(long row, wxPoint at) { list_event(wxEVT_LIST_ITEM_RIGHT_CLICK, row, at); }

    std::vector<std::wstring> rows() const
    {
        std::vector<std::wstring> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row).ToStdWstring());
        return texts;
    }

    // The rows that carry the selected and focused states.
    // The highlighted rows; the first of them carries the focus too.
    std::vector<long> highlighted_rows() const
    {
        std::vector<long> found;
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemState(row, wxLIST_STATE_SELECTED) != 0)
                found.push_back(row);
        // The focus is checked on each call with a highlighted row, so a test that only compares
        // row numbers also fails when the first of them lacks the focus.
        if (!found.empty()) {
            EXPECT_NE(0, list->GetItemState(found.front(), wxLIST_STATE_FOCUSED));
        }
        return found;
    }

    // These three point into the frame's windows and are set in SetUp; the fixture does not own
    // them.
    mw_canvas* canvas = nullptr;
    mw_element_panel* panel = nullptr;
    wxListCtrl* list = nullptr;
    int menus_shown = 0;
    // Read while a menu is being presented, so it has to be set before right_click(). It stays in
    // force for later menus until it is changed.
    int chosen_command = 0;
    std::vector<std::wstring> menu_labels;
    wxPoint menu_at;
};

TEST_F(element_panel_test, starts_as_an_empty_list_with_one_column)
{
    EXPECT_EQ("panel", panel->GetName());
    EXPECT_EQ(3000, list->GetId());
    EXPECT_EQ("listCtrl", list->GetName());
    EXPECT_EQ(panel, list->GetParent());
    EXPECT_EQ(panel, panel->list_ctrl->panel);
    const long style = list->GetWindowStyleFlag();
    for (long flag : {long(wxLC_REPORT), long(wxLC_NO_SORT_HEADER)})
        EXPECT_EQ(flag, style & flag) << flag;
    EXPECT_EQ(0, style & wxLC_SINGLE_SEL);  // several items may be chosen
    ASSERT_EQ(1, list->GetColumnCount());
    wxListItem column;
    // The mask tells GetColumn which fields to fill in; without it the text would not be asked
    // for.
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(0, column));
    EXPECT_EQ("Board Items", column.GetText());
    EXPECT_EQ(0, list->GetItemCount());
    panel->refresh();
    EXPECT_EQ(0, list->GetItemCount());
}

TEST_F(element_panel_test, the_list_and_its_column_follow_the_panel_size)
{
    for (const wxSize size : {wxSize(250, 180), wxSize(401, 333), wxSize(5, 40)}) {
        panel->SetSize(size);
        // Lets pending size events run before the list and its column are measured.
        wxYield();
        EXPECT_EQ(size, list->GetSize());
        EXPECT_EQ(wxPoint(0, 0), list->GetPosition());
        // Never a negative width, which would ask the list to size the column itself.
        EXPECT_EQ(std::max(0, size.GetWidth() - 8), list->GetColumnWidth(0)) << size.GetWidth();
    }
}

TEST_F(element_panel_test, lists_file_names_then_captions)
{
    image_block& a = add_picture("a.png");
    image_block& b = add_picture("b.png");
    image_block& c = add_picture("c.png");
    add_caption(L"Hello");
    // The paths are replaced after the insertion, so the rows have to follow the blocks' present
    // paths once refresh() rebuilds them. "nopath.png" has no separator and leaves its row empty.
    a.set_file(L"C:/photos/a.jpg");
    b.set_file(L"C:\\photos\\b.png");
    c.set_file(L"nopath.png");
    panel->refresh();
    EXPECT_EQ((std::vector<std::wstring>{L"a.jpg", L"b.png", L"", L"Hello"}), rows());
    EXPECT_TRUE(highlighted_rows().empty());

    choose(frame->edits, b);
    panel->refresh();
    EXPECT_EQ((std::vector<long>{1}), highlighted_rows());
    // The first caption comes after three pictures, so it is row 3 + 0. Selecting it also takes
    // the highlight off row 1.
    frame->edits.select(frame->board.text_blocks->id_at(0));
    panel->refresh();
    EXPECT_EQ((std::vector<long>{3}), highlighted_rows());
}

TEST_F(element_panel_test, picking_a_caption_row_selects_the_caption)
{
    image_block& picture = add_picture("a.png");
    text_block& caption = add_caption(L"Hello", 300, 200);
    choose(frame->edits, picture);
    show_board();
    // The picture's sheet must be showing first, or its absence after the click would prove
    // nothing.
    ASSERT_TRUE(frame->properties_panel->image_sheet->IsShown());
    // Adding the items changed the board. Marking it saved here lets the later check of modified()
    // show that selecting alone is no change.
    frame->edits.mark_saved();

    pick(1);
    EXPECT_FALSE(chosen(frame->edits, picture));
    EXPECT_TRUE(chosen(frame->edits, caption));
    EXPECT_FALSE(frame->properties_panel->image_sheet->IsShown());
    EXPECT_TRUE(frame->properties_panel->text_sheet->IsShown());
    EXPECT_EQ("Hello", frame->properties_panel->text_property->GetValueAsString());
    // Redrawn with the caption's frame on the edges of its box.
    ASSERT_NE(nullptr, canvas->surface.pixels);
    // The caption's place is in board coordinates, while the pixels start at the canvas origin, so
    // the origin is taken off. The result is the top left corner of the caption's box, where the
    // selection frame is drawn.
    const int x = caption.x - int(canvas->geometry().origin_x()), y = caption.y - int(canvas->geometry().origin_y());
    ASSERT_LT(x, canvas->surface.width);
    ASSERT_LT(y, canvas->surface.height);
    // Pixels lie row after row, so the one at (x, y) is found at y * width + x.
    EXPECT_EQ(selection_frame::inner_colour, canvas->surface.pixels[y * canvas->surface.width + x]);
    EXPECT_EQ(2, list->GetItemCount());
    EXPECT_FALSE(frame->modified());

    pick(0);
    EXPECT_TRUE(chosen(frame->edits, picture));
    EXPECT_FALSE(chosen(frame->edits, caption));
    EXPECT_TRUE(frame->properties_panel->image_sheet->IsShown());
    EXPECT_FALSE(frame->properties_panel->text_sheet->IsShown());
}

TEST_F(element_panel_test, delete_in_the_list_deletes_the_selected_item)
{
    add_picture("a.png");
    add_caption(L"Hello");
    add_caption(L"World");
    frame->edits.mark_saved();
    // Row 1 is the first caption, "Hello", as the one picture takes row 0. The space bar and a
    // letter key must leave it in place before Delete removes it.
    pick(1);
    press_key(WXK_SPACE);
    press_key('D');
    EXPECT_EQ(3, list->GetItemCount());
    EXPECT_FALSE(frame->modified());

    press_key(WXK_DELETE);
    EXPECT_EQ((std::vector<std::wstring>{L"a.png", L"World"}), rows());
    EXPECT_EQ(L"Delete Caption", frame->edits.undo_name());
    pick(0);
    // The numeric keypad's Delete has a key code of its own and must work like the main one.
    press_key(WXK_NUMPAD_DELETE);
    EXPECT_EQ((std::vector<std::wstring>{L"World"}), rows());
    EXPECT_EQ(0u, frame->board.image_blocks->size());
    // Nothing selected: nothing more goes.
    press_key(WXK_DELETE);
    EXPECT_EQ((std::vector<std::wstring>{L"World"}), rows());
}

TEST_F(element_panel_test, a_row_outside_both_lists_changes_no_selection)
{
    text_block& caption = add_caption(L"Hello");
    choose(frame->edits, caption);
    show_board();
    // The board has one caption and no pictures, so only row 0 names an item. These rows lie
    // before it, just past it and far past it.
    for (long row : {-1L, 1L, 7L}) {
        pick(row);
        EXPECT_TRUE(chosen(frame->edits, caption)) << row;
        EXPECT_TRUE(frame->properties_panel->text_sheet->IsShown()) << row;
    }
}

TEST_F(element_panel_test, double_click_brings_the_picture_to_the_front)
{
    image_block& first = add_picture("first.png");
    add_picture("second.png");
    add_picture("third.png");
    frame->edits.mark_saved();
    pick(0);
    activate(0);
    // The back of the blocks is the front of the board. Comparing addresses shows that the block
    // itself was moved, not replaced by a copy, and its highlight goes along from row 0 to row 2.
    EXPECT_EQ(&first, frame->board.image_blocks->blocks().back().get());
    EXPECT_EQ((std::vector<std::wstring>{L"second.png", L"third.png", L"first.png"}), rows());
    EXPECT_EQ((std::vector<long>{2}), highlighted_rows());
    // The stacking order is saved, so the board now differs from its file.
    EXPECT_TRUE(frame->modified());
}

TEST_F(element_panel_test, right_click_on_a_caption_offers_delete_text)
{
    add_picture("a.png");
    add_caption(L"Hello");
    add_caption(L"World");
    frame->edits.mark_saved();
    chosen_command = mw_element_panel::delete_command;
    // Row 2 is the second caption, since one picture comes first: 2 - 1 = 1, which is "World".
    right_click(2, wxPoint(12, 34));
    EXPECT_EQ(1, menus_shown);
    EXPECT_EQ((std::vector<std::wstring>{L"&Delete Text"}), menu_labels);
    EXPECT_EQ(wxPoint(12, 34), menu_at);
    ASSERT_EQ(1u, frame->board.text_blocks->blocks().size());
    EXPECT_EQ(L"Hello", frame->board.text_blocks->blocks()[0]->text);
    EXPECT_EQ((std::vector<std::wstring>{L"a.png", L"Hello"}), rows());
    EXPECT_TRUE(frame->modified());
}

// The list selects many, follows the board's selection and leads it.
TEST_F(element_panel_test, the_list_selects_several_items_and_follows_the_board)
{
    add_picture("a.png");
    add_picture("b.png");
    add_caption(L"Hello");
    // all_items() gives the ids in the order of the rows, so ids[2] belongs to row 2.
    const std::vector<item_id> ids = frame->board.all_items();
    pick(0);
    pick_too(2);
    EXPECT_EQ((item_selection{ids[0], ids[2]}), frame->edits.selection());
    EXPECT_EQ((std::vector<long>{0, 2}), highlighted_rows());

    // No refresh() is called from here on: the list has to follow changes of the selection made
    // elsewhere, and undo has to bring back both the items and their selection.
    frame->edits.select_all();
    EXPECT_EQ((std::vector<long>{0, 1, 2}), highlighted_rows());
    // Delete in the list takes every selected item, as one step.
    press_key(WXK_DELETE);
    EXPECT_TRUE(frame->board.all_items().empty());
    EXPECT_EQ(L"Delete 3 Items", frame->edits.undo_name());
    frame->edits.undo();
    EXPECT_EQ((std::vector<long>{0, 1, 2}), highlighted_rows());

    // A plain click takes one item again.
    pick(1);
    EXPECT_EQ(item_selection{ids[1]}, frame->edits.selection());
    EXPECT_EQ((std::vector<long>{1}), highlighted_rows());
}

TEST_F(element_panel_test, right_click_on_a_picture_offers_the_picture_commands)
{
    add_picture("a.png");
    add_picture("b.png");
    // No command is chosen yet, so this click only shows the menu and selects the row.
    right_click(0, wxPoint(3, 4));
    EXPECT_EQ((std::vector<std::wstring>{L"&Prioritize Image", L"&Use Original Size", L"&Delete Image"}),
              menu_labels);
    EXPECT_EQ(item_selection{frame->board.image_blocks->id_at(0)}, frame->edits.selection());

    chosen_command = mw_element_panel::prioritize_command;
    right_click(0, wxPoint(3, 4));
    EXPECT_EQ((std::vector<std::wstring>{L"b.png", L"a.png"}), rows());

    chosen_command = mw_element_panel::delete_command;
    // Bringing "a.png" to the front moved it from row 0 to row 1, so row 1 is now the one to
    // delete.
    right_click(1, wxPoint(3, 4));
    EXPECT_EQ((std::vector<std::wstring>{L"b.png"}), rows());
    EXPECT_EQ(1u, frame->board.image_blocks->blocks().size());
}

TEST_F(element_panel_test, use_original_size_restores_the_picture_size)
{
    image_block& block = add_picture("a.png", 37, 23);
    // Stretches the 37 by 23 picture to 100 by 90 so that the command has something to undo. The
    // top left corner has to stay where it is.
    block.set_placement(block.left(), block.top(), block.left() + 100, block.top() + 90);
    const std::int32_t left = block.left(), top = block.top();
    frame->edits.mark_saved();
    chosen_command = mw_element_panel::use_original_size_command;
    right_click(0, wxPoint(1, 1));
    EXPECT_EQ(left, block.left());
    EXPECT_EQ(top, block.top());
    EXPECT_EQ(37, block.width());
    EXPECT_EQ(23, block.height());
    mw_properties_panel* sheet = frame->properties_panel;
    EXPECT_EQ(37, sheet->width_property->GetValue().GetLong());
    EXPECT_EQ(23, sheet->height_property->GetValue().GetLong());
    EXPECT_TRUE(frame->modified());
}

TEST_F(element_panel_test, no_menu_without_a_selection)
{
    add_picture("a.png");
    // Asks for the menu directly while nothing is selected; the click after it names row 4 of a
    // list with one row. Neither may reach the presenter.
    panel->show_context_menu(wxPoint(5, 5));
    right_click(4, wxPoint(5, 5));
    EXPECT_EQ(0, menus_shown);
    // Commands with nothing selected do nothing either.
    frame->edits.mark_saved();
    for (int id : {mw_element_panel::prioritize_command, mw_element_panel::delete_command,
                   mw_element_panel::use_original_size_command}) {
        // The commands go straight to the panel without a menu, so its handlers themselves have to
        // cope with an empty selection.
        wxCommandEvent command(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(command);
    }
    EXPECT_EQ(1u, frame->board.image_blocks->blocks().size());
    EXPECT_FALSE(frame->modified());
}

TEST_F(element_panel_test, the_canvas_notices_rebuild_the_rows)
{
    // The test never calls refresh(): the row appears and goes only through notices of the change.
    // The new caption arrives selected, which is why delete_selection() removes it.
    canvas->insert_text(false);
    EXPECT_EQ(1, list->GetItemCount());
    EXPECT_EQ((std::vector<long>{0}), highlighted_rows());
    frame->edits.delete_selection();
    EXPECT_EQ(0, list->GetItemCount());
}

} // namespace
} // namespace quorvel

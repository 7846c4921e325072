// The canvas driven through its event table inside a real main frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "canvas/board_rectangle.h"
#include "canvas/canvas_menu_ids.h"
#include "canvas/canvas_items.h"
#include "canvas/mw_canvas.h"
#include "elements/text_fixture.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/mouse_events.h"
#include "support/test_support.h"
#include "support/ui_settle.h"

namespace quorvel {
namespace {

using testing::answer_board_dialog;
using testing::answer_dialog;
using testing::choose;
using testing::chosen;
using testing::expect_message;
using testing::gfont_bytes;
using testing::place_caption;
using testing::place_picture;
using testing::rect_of;
using testing::rectangle;
using testing::sample_size;
using testing::send_mouse;
using testing::settle;
using testing::solid_bmp;
using testing::temp_folder;
using testing::write_bytes;

// A frame started as the program starts it, from the build folder where the fonts are.
class canvas_ui : public testing::frame_fixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_shown_frame());
        canvas = frame->canvas;
        ASSERT_NE(nullptr, canvas);
        canvas->menu_presenter = [this](wxMenu& menu, const wxPoint& at) {
            menu_labels.clear();
            menu_ids.clear();
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                menu_labels.push_back(item->GetItemLabel().ToStdWstring());
                menu_ids.push_back(item->GetId());
            }
            menu_at = at;
        };
    }

    // A picture of w x h made for the test, placed at left..right x top..bottom, unmasked.
    image_block& add_picture(std::int32_t w, std::int32_t h, rectangle at, std::uint32_t rgb = 0x336699)
    {
        return place_picture(*canvas, work, w, h, at, rgb);
    }

    text_block& add_caption(std::int32_t left, std::int32_t top, const std::wstring& text = L"Sample")
    {
        return place_caption(*canvas, text, left, top);
    }

    void mouse(wxEventType type, int x, int y, bool shift = false, int rotation = 0)
    {
        send_mouse(canvas, type, x, y, shift, rotation);
    }
    void press(int x, int y) { mouse(wxEVT_LEFT_DOWN, x, y); }
    void move(int x, int y, bool shift = false) { mouse(wxEVT_MOTION, x, y, shift); }
    void release(int x, int y) { mouse(wxEVT_LEFT_UP, x, y); }
    void right_press(int x, int y) { mouse(wxEVT_RIGHT_DOWN, x, y); }
    void wheel(int rotation, bool shift = false) { mouse(wxEVT_MOUSEWHEEL, 10, 10, shift, rotation); }

    // True when the canvas passed the key on instead of consuming it.
    bool key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    mw_canvas* canvas = nullptr;
    std::vector<std::wstring> menu_labels;
    std::vector<int> menu_ids;
    wxPoint menu_at;
};

const std::vector<std::wstring> picture_menu = {L"&Prioritize Image", L"&Use Original Size", L"&Delete Image"};
const std::vector<std::wstring> insert_menu = {L"Insert Image", L"Insert Text"};
const std::vector<std::wstring> caption_menu = {L"&Delete Text"};

TEST_F(canvas_ui, initialise_loads_the_fonts_and_shows_the_board)
{
    EXPECT_TRUE(canvas->initialised);
    ASSERT_EQ(5u, canvas->font_list.size());
    const wchar_t* names[] = {L"Angostura", L"Soul", L"Steel", L"Venus", L"VSerif"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(names[i], canvas->font_name_at(i));
        EXPECT_EQ(i, canvas->font_index_of(canvas->font_by_name(names[i])));
    }
    EXPECT_NE(nullptr, canvas->new_project_dialog);
    EXPECT_NE(nullptr, canvas->settings_dialog);
    EXPECT_EQ(frame, canvas->new_project_dialog->GetParent());
    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(screen.GetWidth(), canvas->board_width);
    EXPECT_EQ(screen.GetHeight(), canvas->board_height);
    EXPECT_EQ(0xFFC8C8C8u, canvas->background);
    EXPECT_EQ(72, canvas->text_size_at(9));
    EXPECT_EQ(2, canvas->transparency_index(0.30001f));
    EXPECT_EQ(-1, canvas->transparency_index(0.35f));
    EXPECT_EQ(-1, canvas->text_size_index(16));
}

TEST_F(canvas_ui, a_missing_font_stops_the_start_with_its_message)
{
    temp_folder program;
    std::filesystem::create_directories(program.file("data/fonts"));
    for (const char* file : {"angostura.gfont", "soulpapa.gfont"})
        write_bytes(program.file(std::string("data/fonts/") + file),
                    gfont_bytes({sample_size(72, 80, 40, 0xFFFFFFFFu)}));
    // A frame that never started: only its program folder matters here.
    auto* bare = new mw_application();
    bare->font_folders = {program.wfile("data/fonts/"), program.wfile("elsewhere/")};
    auto* lonely = new mw_canvas(bare);
    wxTEST_DIALOG(EXPECT_FALSE(lonely->initialise()),
                  expect_message("Load Error", wxString(L"Unable to find font: Steel (steelfish.gfont). "
                                                        L"Folders searched:\n" +
                                                        program.wfile("data/fonts/") + L"\n" +
                                                        program.wfile("elsewhere/"))));
    EXPECT_EQ(2u, lonely->font_list.size());
    EXPECT_FALSE(lonely->initialised);
    bare->Destroy();
}

TEST_F(canvas_ui, the_surface_shows_the_board_with_its_edge_L)
{
    canvas->board_width = 100;
    canvas->board_height = 80;
    canvas->background = 0xFF102030u;
    const wxSize client = canvas->GetClientSize();
    ASSERT_GT(client.GetWidth(), 200);
    ASSERT_GT(client.GetHeight(), 200);
    ASSERT_NE(nullptr, canvas->surface.pixels);
    // The strips along the right and bottom edges are left to the scroll bars.
    EXPECT_LT(canvas->surface.width, client.GetWidth());
    EXPECT_EQ(client.GetWidth() - canvas->surface.width, client.GetHeight() - canvas->surface.height);

    canvas->compose();
    const pixel_surface s = canvas->surface.as_pixel_surface();
    auto at = [&s](int x, int y) { return s.pixels[x + s.width * y]; };
    EXPECT_EQ(0xFF102030u, at(0, 0));
    EXPECT_EQ(0xFF102030u, at(99, 79));
    EXPECT_EQ(0xFF4040FFu, at(100, 0));
    EXPECT_EQ(0xFF4040FFu, at(100, 80));
    EXPECT_EQ(0xFF4040FFu, at(0, 80));
    EXPECT_EQ(0xFF102030u, at(100, 81));
    EXPECT_EQ(0xFF102030u, at(101, 80));
    EXPECT_EQ(0xFF102030u, at(150, 150));
}

TEST_F(canvas_ui, press_on_a_caption_over_a_picture_selects_the_caption)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    text_block& caption = add_caption(150, 150);
    ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));

    press(155, 155);
    EXPECT_TRUE(chosen(*canvas, caption));
    EXPECT_FALSE(chosen(*canvas, picture));
    EXPECT_TRUE(canvas->dragging);
    EXPECT_FALSE(canvas->resizing);
    EXPECT_TRUE(canvas->mouse_captured);
    EXPECT_TRUE(canvas->HasCapture());

    move(165, 175);
    EXPECT_EQ(160, caption.x);
    EXPECT_EQ(170, caption.y);
    EXPECT_EQ((rectangle{100, 100, 500, 400}), rect_of(picture));
    release(165, 175);
    EXPECT_FALSE(canvas->dragging);
    EXPECT_FALSE(canvas->mouse_captured);
    EXPECT_FALSE(canvas->HasCapture());
    EXPECT_TRUE(frame->modified);
}

TEST_F(canvas_ui, each_handle_band_resizes_its_edges_with_shift)
{
    // Corners lie inside the rectangle: each of their two edge bands ends at the other edge.
    const rectangle start{100, 100, 500, 400};
    const struct {
        int handle;
        wxPoint pressed, moved;
        rectangle expected;
        wxStockCursor cursor;
    } cases[] = {
        {1, {97, 250}, {150, 260}, {150, 100, 500, 400}, wxCURSOR_SIZEWE},
        {2, {503, 250}, {450, 0}, {100, 100, 450, 400}, wxCURSOR_SIZEWE},
        {3, {300, 98}, {0, 130}, {100, 130, 500, 400}, wxCURSOR_SIZENS},
        {4, {300, 404}, {300, 350}, {100, 100, 500, 350}, wxCURSOR_SIZENS},
        {5, {102, 103}, {120, 140}, {120, 140, 500, 400}, wxCURSOR_SIZENWSE},
        {6, {498, 102}, {480, 120}, {100, 120, 480, 400}, wxCURSOR_SIZENESW},
        {7, {102, 398}, {130, 380}, {130, 100, 500, 380}, wxCURSOR_SIZENESW},
        {8, {497, 398}, {450, 350}, {100, 100, 450, 350}, wxCURSOR_SIZENWSE},
    };
    image_block& picture = add_picture(80, 60, start);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        picture.left = start.left;
        picture.top = start.top;
        picture.right = start.right;
        picture.bottom = start.bottom;
        picture.rebuild_cache();
        ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));

        move(c.pressed.x, c.pressed.y);
        EXPECT_EQ(c.cursor, canvas->cursor_shape());
        press(c.pressed.x, c.pressed.y);
        EXPECT_TRUE(canvas->resizing);
        EXPECT_FALSE(canvas->dragging);
        EXPECT_EQ(c.handle, canvas->image_blocks->resize_handle());
        move(c.moved.x, c.moved.y, true);
        EXPECT_EQ(c.expected, rect_of(picture));
        // The cursor stays with the handle being dragged wherever the pointer goes.
        EXPECT_EQ(c.cursor, canvas->cursor_shape());
        EXPECT_FALSE(picture.cache_is_current());
        release(c.moved.x, c.moved.y);
        EXPECT_FALSE(canvas->resizing);
        EXPECT_EQ(0, canvas->image_blocks->resize_handle());
        EXPECT_TRUE(picture.cache_is_current());
        EXPECT_TRUE(chosen(*canvas, picture));
    }
    move(300, 300);
    EXPECT_EQ(wxCURSOR_ARROW, canvas->cursor_shape());
}

TEST_F(canvas_ui, a_corner_keeps_the_picture_proportions_unless_shift_is_held)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});  // a 4 : 3 picture
    ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));
    press(500, 400);
    move(300, 380);
    EXPECT_EQ((rectangle{100, 100, 300, 250}), rect_of(picture));
    move(300, 380, true);
    EXPECT_EQ((rectangle{100, 100, 300, 380}), rect_of(picture));
    release(300, 380);
}

TEST_F(canvas_ui, a_drag_that_leaves_fewer_than_8_pixels_is_refused)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));
    press(500, 250);
    move(107, 250, true);
    EXPECT_EQ((rectangle{100, 100, 500, 400}), rect_of(picture));
    move(108, 250, true);
    EXPECT_EQ((rectangle{100, 100, 108, 400}), rect_of(picture));
    release(108, 250);
}

TEST_F(canvas_ui, the_handle_band_reaches_5_pixels_outside_the_selected_picture)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));
    press(97, 250);  // 3 outside the left edge
    EXPECT_TRUE(canvas->resizing);
    EXPECT_TRUE(chosen(*canvas, picture));
    release(97, 250);

    press(94, 250);  // 6 outside: empty board
    EXPECT_FALSE(canvas->resizing);
    EXPECT_TRUE(canvas->dragging);
    EXPECT_FALSE(chosen(*canvas, picture));
    release(94, 250);

    // A press near the edge of an unselected picture selects it and starts a resize at once.
    press(102, 250);
    EXPECT_TRUE(chosen(*canvas, picture));
    EXPECT_TRUE(canvas->resizing);
    EXPECT_EQ(1, canvas->image_blocks->resize_handle());
    release(102, 250);
}

TEST_F(canvas_ui, the_handles_of_the_selected_picture_win_over_a_picture_above_it)
{
    image_block& below = add_picture(80, 60, {100, 100, 500, 400});
    image_block& above = add_picture(80, 60, {450, 100, 700, 400}, 0xFF0000);
    ASSERT_TRUE(canvas->image_blocks->select_at(200, 200));
    ASSERT_TRUE(chosen(*canvas, below));
    press(500, 250);
    EXPECT_TRUE(canvas->resizing);
    EXPECT_TRUE(chosen(*canvas, below));
    EXPECT_FALSE(chosen(*canvas, above));
    release(500, 250);
}

TEST_F(canvas_ui, moving_marks_the_board_modified_but_the_wheel_and_delete_do_not)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    frame->modified = false;
    press(200, 200);
    EXPECT_TRUE(chosen(*canvas, picture));
    EXPECT_TRUE(canvas->dragging);
    EXPECT_FALSE(frame->modified);  // a press alone changes nothing
    move(250, 260);
    EXPECT_EQ((rectangle{150, 160, 550, 460}), rect_of(picture));
    EXPECT_TRUE(frame->modified);
    release(250, 260);

    frame->modified = false;
    move(10, 10);
    EXPECT_FALSE(frame->modified);  // moves without a button held
    wheel(120);
    EXPECT_EQ(6, picture.distance_scale);
    EXPECT_FALSE(frame->modified);
    key(WXK_DELETE);
    EXPECT_TRUE(canvas->image_blocks->blocks().empty());
    EXPECT_FALSE(frame->modified);

    // A press on empty board and a move already count as a change.
    press(20, 20);
    move(30, 30);
    EXPECT_TRUE(frame->modified);
    release(30, 30);
}

TEST_F(canvas_ui, the_delete_key_waits_for_the_end_of_a_drag)
{
    add_picture(80, 60, {100, 100, 500, 400});
    add_caption(600, 100);
    press(200, 200);
    ASSERT_TRUE(canvas->dragging);
    key(WXK_DELETE);
    EXPECT_EQ(1u, canvas->image_blocks->blocks().size());
    release(200, 200);
    key('x');
    EXPECT_EQ(1u, canvas->image_blocks->blocks().size());
    key(WXK_DELETE);
    EXPECT_TRUE(canvas->image_blocks->blocks().empty());
    EXPECT_EQ(1u, canvas->text_blocks->blocks().size());
    key(WXK_DELETE);  // nothing selected: nothing happens
    EXPECT_EQ(1u, canvas->text_blocks->blocks().size());
}

// Menu shortcuts reach the menu only if the canvas, which takes every key, lets them by.
TEST_F(canvas_ui, ctrl_and_alt_keys_are_left_to_the_menu)
{
    add_picture(80, 60, {100, 100, 500, 400});
    press(200, 200);
    release(200, 200);
    struct { int code, modifiers; bool passed_on; } cases[] = {
        {'q', wxMOD_CONTROL, true}, {'S', wxMOD_CONTROL | wxMOD_SHIFT, true}, {'f', wxMOD_ALT, true},
        {'q', wxMOD_NONE, false}, {'Q', wxMOD_SHIFT, false}, {WXK_F1, wxMOD_NONE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passed_on, key(c.code, c.modifiers)) << c.code << " " << c.modifiers;
    EXPECT_EQ(1u, canvas->image_blocks->blocks().size());
}

TEST_F(canvas_ui, the_context_menu_is_about_the_selected_item)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    add_picture(80, 60, {600, 100, 700, 200});
    text_block& caption = add_caption(100, 450);
    const text_extent box = caption.measure();

    const struct {
        const char* name;
        int select;  // 0 nothing, 1 the first picture, 2 the caption
        wxPoint at;
        std::vector<std::wstring> labels;
        std::vector<int> ids;
    } cases[] = {
        {"selected picture", 1, {300, 300}, picture_menu, {2022, 2023, 2024}},
        {"selected picture's corner", 1, {500, 400}, picture_menu, {2022, 2023, 2024}},
        {"unselected picture", 1, {650, 150}, insert_menu, {2020, 2021}},
        {"empty board", 1, {550, 300}, insert_menu, {2020, 2021}},
        {"nothing selected, on a picture", 0, {300, 300}, insert_menu, {2020, 2021}},
        {"selected caption", 2, {101, 451}, caption_menu, {2024}},
        {"selected caption's far corner", 2, {100 + box.right, 450 + box.bottom}, caption_menu, {2024}},
        {"unselected caption", 1, {101, 451}, insert_menu, {2020, 2021}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->image_blocks->deselect_all();
        canvas->text_blocks->deselect_all();
        if (c.select == 1)
            choose(*canvas, picture);
        if (c.select == 2)
            choose(*canvas, caption);
        menu_labels.clear();
        right_press(c.at.x, c.at.y);
        EXPECT_EQ(c.labels, menu_labels);
        EXPECT_EQ(c.ids, menu_ids);
        EXPECT_EQ(c.at, menu_at);
        // The right press leaves the selection as it was.
        EXPECT_EQ(c.select == 1, chosen(*canvas, picture));
        EXPECT_EQ(c.select == 2, chosen(*canvas, caption));
    }
}

TEST_F(canvas_ui, a_right_press_ends_a_resize_but_keeps_the_mouse)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));
    press(500, 250);
    move(450, 250, true);
    ASSERT_FALSE(picture.cache_is_current());
    right_press(450, 250);
    EXPECT_FALSE(canvas->resizing);
    EXPECT_FALSE(canvas->dragging);
    EXPECT_EQ(0, canvas->image_blocks->resize_handle());
    EXPECT_TRUE(picture.cache_is_current());
    EXPECT_TRUE(canvas->mouse_captured);
    move(400, 250, true);
    EXPECT_EQ(450, picture.right);
    release(400, 250);
    EXPECT_FALSE(canvas->mouse_captured);
}

TEST_F(canvas_ui, menu_commands_reach_the_board_operations)
{
    image_block& lower = add_picture(80, 60, {100, 100, 300, 300});
    add_picture(80, 60, {200, 200, 400, 400});
    choose(*canvas, lower);
    command(id_prioritize_image);
    EXPECT_EQ(&lower, canvas->image_blocks->blocks().back().get());
    command(id_use_original_size);
    EXPECT_EQ((rectangle{100, 100, 180, 160}), rect_of(lower));
    command(id_delete_selection);
    EXPECT_EQ(1u, canvas->image_blocks->blocks().size());
    EXPECT_FALSE(frame->modified);
}

TEST_F(canvas_ui, a_lost_capture_ends_the_drag_like_a_release)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    ASSERT_TRUE(canvas->image_blocks->select_at(300, 300));
    press(500, 250);
    move(450, 250, true);
    wxMouseCaptureLostEvent lost(canvas->GetId());
    lost.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(canvas->resizing);
    EXPECT_FALSE(canvas->dragging);
    EXPECT_FALSE(canvas->mouse_captured);
    EXPECT_TRUE(picture.cache_is_current());
    move(300, 250, true);
    EXPECT_EQ(450, picture.right);
    canvas->ReleaseMouse();
}

TEST_F(canvas_ui, the_wheel_steps_the_selected_picture_and_stops_at_the_ends)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    choose(*canvas, picture);
    const struct {
        const char* name;
        bool shift;
        int rotation;
        std::int32_t mask_before, distance_before, mask_after, distance_after;
    } cases[] = {
        {"distance forward", false, 120, 4, 5, 4, 6},   {"distance at the end", false, 120, 4, 8, 4, 8},
        {"distance backward", false, -120, 4, 1, 4, 0}, {"distance at 0", false, -120, 4, 0, 4, 0},
        {"blend forward", true, 120, 4, 5, 5, 5},       {"blend at the end", true, 120, 6, 5, 6, 5},
        {"blend backward", true, -120, 1, 5, 0, 5},     {"blend at 0", true, -120, 0, 5, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picture.mask_scale = c.mask_before;
        picture.distance_scale = c.distance_before;
        wheel(c.rotation, c.shift);
        EXPECT_EQ(c.mask_after, picture.mask_scale);
        EXPECT_EQ(c.distance_after, picture.distance_scale);
    }
    EXPECT_FALSE(frame->modified);
}

TEST_F(canvas_ui, the_wheel_steps_the_selected_caption_size_and_transparency)
{
    text_block& caption = add_caption(100, 100);
    choose(*canvas, caption);
    const struct {
        const char* name;
        bool shift;
        int rotation;
        std::int32_t size_before;
        float transparency_before;
        std::int32_t size_after;
        float transparency_after;
    } cases[] = {
        {"size forward", false, 120, 24, 1.0f, 28, 1.0f},
        {"size at the top", false, 120, 72, 1.0f, 72, 1.0f},
        {"size backward", false, -120, 72, 1.0f, 48, 1.0f},
        {"size at the bottom", false, -120, 8, 1.0f, 8, 1.0f},
        {"size off the table forward", false, 120, 16, 1.0f, 8, 1.0f},
        {"size off the table backward", false, -120, 16, 1.0f, 16, 1.0f},
        {"transparency backward", true, -120, 72, 1.0f, 72, 0.9f},
        {"transparency at the top", true, 120, 72, 1.0f, 72, 1.0f},
        {"transparency at the bottom", true, -120, 72, 0.1f, 72, 0.1f},
        {"transparency off the table forward", true, 120, 72, 0.35f, 72, 0.1f},
        {"transparency off the table backward", true, -120, 72, 0.35f, 72, 0.35f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        caption.font_size = c.size_before;
        caption.transparency = c.transparency_before;
        wheel(c.rotation, c.shift);
        EXPECT_EQ(c.size_after, caption.font_size);
        EXPECT_EQ(c.transparency_after, caption.transparency);
    }
}

TEST_F(canvas_ui, the_wheel_with_nothing_selected_changes_nothing)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    text_block& caption = add_caption(100, 100);
    wheel(120);
    wheel(-120, true);
    EXPECT_EQ(5, picture.distance_scale);
    EXPECT_EQ(4, picture.mask_scale);
    EXPECT_EQ(72, caption.font_size);
    EXPECT_EQ(1.0f, caption.transparency);
    EXPECT_FALSE(frame->modified);
}

TEST_F(canvas_ui, a_double_click_brings_the_selection_to_the_top)
{
    image_block& lower = add_picture(80, 60, {100, 100, 300, 300});
    add_picture(80, 60, {200, 200, 400, 400});
    press(150, 150);
    release(150, 150);
    mouse(wxEVT_LEFT_DCLICK, 150, 150);
    EXPECT_EQ(&lower, canvas->image_blocks->blocks().back().get());
    EXPECT_TRUE(chosen(*canvas, lower));
}

TEST_F(canvas_ui, insert_text_goes_to_the_middle_of_the_view_or_to_the_pointer)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    choose(*canvas, picture);
    add_caption(0, 0);
    frame->modified = false;

    canvas->insert_text(false);
    text_block& middle = *canvas->text_blocks->blocks().back();
    EXPECT_EQ(2u, canvas->text_blocks->blocks().size());
    EXPECT_EQ(L"Sample", middle.text);
    EXPECT_EQ(L"Venus", middle.font_name);
    EXPECT_EQ(canvas->font_by_name(L"Venus"), middle.font);
    EXPECT_EQ(72, middle.font_size);
    EXPECT_TRUE(chosen(*canvas, middle));
    EXPECT_FALSE(chosen(*canvas, picture));
    EXPECT_TRUE(frame->modified);
    const wxSize view = canvas->GetClientSize();
    const text_extent box = middle.measure();
    EXPECT_EQ(view.GetWidth() / 2 - (box.right - box.left) / 2, middle.x);
    EXPECT_EQ(view.GetHeight() / 2 - (box.bottom - box.top) / 2, middle.y);

    canvas->WarpPointer(123, 145);
    settle(canvas);
    const wxPoint pointer = canvas->ScreenToClient(wxGetMousePosition());
    ASSERT_EQ(wxPoint(123, 145), pointer) << "the X server did not move the pointer";
    command(id_insert_text_here);
    text_block& here = *canvas->text_blocks->blocks().back();
    EXPECT_EQ(3u, canvas->text_blocks->blocks().size());
    EXPECT_EQ(123 - (box.right - box.left) / 2, here.x);
    EXPECT_EQ(145 - (box.bottom - box.top) / 2, here.y);
    EXPECT_FALSE(chosen(*canvas, middle));
}

TEST_F(canvas_ui, insert_image_places_the_chosen_picture_and_always_marks_the_board)
{
    choose(*canvas, add_caption(0, 0));
    write_bytes(work.file("wide.bmp"), solid_bmp(40, 20, 0x00FF00));
    const wxSize view = canvas->GetClientSize();

    wxTEST_DIALOG(canvas->insert_image(false), wxExpectModal<wxFileDialog>(wxString(work.wfile("wide.bmp"))));
    ASSERT_EQ(1u, canvas->image_blocks->blocks().size());
    const image_block& placed = *canvas->image_blocks->blocks()[0];
    EXPECT_EQ((rectangle{view.GetWidth() / 2 - 20, view.GetHeight() / 2 - 10, view.GetWidth() / 2 + 20,
                         view.GetHeight() / 2 + 10}),
              rect_of(placed));
    EXPECT_TRUE(chosen(*canvas, placed));
    EXPECT_EQ(nullptr, canvas->text_blocks->selected());
    EXPECT_TRUE(frame->modified);

    const struct {
        const char* name;
        std::string file;
        std::string bytes;
        bool cancel;
        const wchar_t* message;
    } refused[] = {
        {"cancelled", "", "", true, nullptr},
        {"gif", "still.gif", "GIF89a", false, L"Unsupported image file: %s."},
        {"unreadable png", "broken.png", "not a picture", false, L"Unsupported image file: %s."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        frame->modified = false;
        if (c.cancel) {
            wxTEST_DIALOG(canvas->insert_image(false), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
        } else {
            write_bytes(work.file(c.file), c.bytes);
            const std::wstring path = work.wfile(c.file);
            wxTEST_DIALOG(canvas->insert_image(false), wxExpectModal<wxFileDialog>(wxString(path)),
                          expect_message("Load Error", wxString(replace_all(c.message, L"%s", path))));
        }
        EXPECT_EQ(1u, canvas->image_blocks->blocks().size());
        EXPECT_TRUE(frame->modified);
    }
}

TEST_F(canvas_ui, new_board_takes_the_dialog_values_and_cancel_keeps_everything)
{
    add_picture(80, 60, {100, 100, 500, 400});
    add_caption(0, 0);
    frame->modified = false;
    const int width = canvas->board_width, height = canvas->board_height;

    bool made = true;
    wxTEST_DIALOG(made = canvas->new_board(), answer_dialog<mw_new_project>(0));
    EXPECT_FALSE(made);
    EXPECT_EQ(width, canvas->board_width);
    EXPECT_EQ(height, canvas->board_height);
    EXPECT_EQ(1u, canvas->image_blocks->blocks().size());
    EXPECT_EQ(1u, canvas->text_blocks->blocks().size());
    EXPECT_FALSE(frame->modified);

    wxTEST_DIALOG(made = canvas->new_board(), answer_board_dialog<mw_new_project>(640, 480, 0xFF112233u));
    EXPECT_TRUE(made);
    EXPECT_EQ(640, canvas->board_width);
    EXPECT_EQ(480, canvas->board_height);
    EXPECT_EQ(0xFF112233u, canvas->background);
    EXPECT_TRUE(canvas->image_blocks->blocks().empty());
    EXPECT_TRUE(canvas->text_blocks->blocks().empty());
    EXPECT_EQ(0, canvas->scroll_x);
    EXPECT_EQ(640, canvas->scroll_range_x);
    EXPECT_EQ(480, canvas->scroll_range_y);
}

TEST_F(canvas_ui, project_settings_resize_the_board_and_leave_the_items)
{
    image_block& picture = add_picture(80, 60, {100, 100, 500, 400});
    frame->modified = false;
    wxTEST_DIALOG(canvas->edit_project_settings(), answer_dialog<mw_project_settings>(0));
    EXPECT_FALSE(frame->modified);

    wxTEST_DIALOG(canvas->edit_project_settings(),
                  answer_board_dialog<mw_project_settings>(64, 100, 0xFF000000u));
    EXPECT_EQ(64, canvas->board_width);
    EXPECT_EQ(100, canvas->board_height);
    EXPECT_EQ(0xFF000000u, canvas->background);
    EXPECT_EQ((rectangle{100, 100, 500, 400}), rect_of(picture));
    EXPECT_TRUE(frame->modified);
    EXPECT_EQ(0xFF4040FFu, canvas->surface.pixels[64]);  // the edge line moved at once
}

TEST_F(canvas_ui, errors_of_the_item_lists_appear_over_the_frame)
{
    write_bytes(work.file("bad.png"), "nope");
    const std::wstring path = work.wfile("bad.png");
    wxTEST_DIALOG(EXPECT_FALSE(canvas->image_blocks->add_from_file(path, 0, 0)),
                  expect_message("Load Error", wxString(L"Unsupported image file: " + path + L".")));
}

} // namespace
} // namespace quorvel

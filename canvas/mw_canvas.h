#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/cursor.h>
#include <wx/panel.h>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "board/export_settings.h"
#include "canvas/window_surface.h"
#include "imaging/pixel_surface.h"

class wxMenu;

namespace quorvel {

class gfont;
class image_block_list;
class mw_application;
class mw_new_project;
class mw_project_settings;
class text_block_list;

// The board canvas: the board document's window, its view and its controller.
// What needs no window (the items, composing, hit tests) lives in `board`; this
// class adds the surface on screen, the mouse and keyboard, and the notices to
// the other windows.
class mw_canvas : public wxPanel {
public:
    class canvas_scroller;

    explicit mw_canvas(mw_application* frame);
    ~mw_canvas() override;

    // Fonts, dialogs and surface; false (after a "Load Error" box) when a font is missing.
    bool initialise();
    // Asks for a new board's size and colour; false when the dialog was cancelled.
    bool new_board();
    void clear_board();
    void edit_project_settings();
    // at_pointer: centred on the mouse pointer, otherwise on the middle of the view.
    void insert_image(bool at_pointer);
    void insert_text(bool at_pointer);
    void delete_selection();
    void prioritize_selection();
    void restore_picture_size();
    bool save_project(const std::wstring& path);
    bool load_project(const std::wstring& path);
    // `reason`, when given, says why a failed export failed (empty when unknown).
    bool export_image(const std::wstring& path, const export_settings& settings = {}, std::wstring* reason = nullptr);

    // Without a target: rebuilds the surface and shows it. With one: the whole
    // board at full size into the target, no edge marks, nothing shown.
    void compose(pixel_surface* target = nullptr);
    // Back to the board's top-left corner, with scroll ranges from the board size.
    void reset_view();

    gfont* font_by_name(const std::wstring& name) const { return fonts.font_by_name(name); }
    std::wstring font_name_at(int index) const { return fonts.font_name_at(index); }
    int font_index_of(const gfont* font) const { return fonts.font_index_of(font); }
    static std::int32_t text_size_at(int index);
    static int text_size_index(std::int32_t size);
    static float transparency_at(int index);
    static int transparency_index(float value);

    // The board point under a position in client coordinates.
    wxPoint board_point(const wxPoint& client) const;
    // The context menu for a right press at a board point.
    std::unique_ptr<wxMenu> make_context_menu(std::int32_t x, std::int32_t y) const;
    // Shows the context menu at a client position. Empty: the ordinary pop-up;
    // tests put their own here, as a pop-up menu waits for the user.
    std::function<void(wxMenu& menu, const wxPoint& at)> menu_presenter;
    // The pointer shape the last pointer move chose.
    wxStockCursor cursor_shape() const { return shown_cursor; }
    // The board items panel rebuilds its rows, once it exists.
    void refresh_board_items();

    // Declared first: the views below refer into them.
    board_document board;
    board_fonts fonts;

    // Views into the board and the fonts, under the names the other windows use.
    std::int32_t& board_width;
    std::int32_t& board_height;
    std::uint32_t& background;
    std::unique_ptr<image_block_list>& image_blocks;
    std::unique_ptr<text_block_list>& text_blocks;
    std::map<std::wstring, std::unique_ptr<gfont>>& font_table;
    std::vector<gfont*>& font_list;

    // The scroll-bar window over the whole canvas; a child window, so the canvas owns it.
    canvas_scroller* scroller = nullptr;
    bool initialised = false;
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
    std::int32_t scroll_range_x = 0;
    std::int32_t scroll_range_y = 0;
    window_surface surface;
    bool mouse_captured = false;
    mw_application* frame = nullptr;
    mw_new_project* new_project_dialog = nullptr;
    mw_project_settings* settings_dialog = nullptr;
    bool dragging = false;
    bool resizing = false;

private:
    wxPoint insertion_point(bool at_pointer) const;
    void show_scroll_ranges();
    void show_cursor_for_handle(std::int32_t handle);
    // What a left release and a lost capture share.
    void end_left_drag();
    void end_resize();

    void on_motion(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_middle_down(wxMouseEvent& event);
    void on_consumed_mouse(wxMouseEvent& event);
    void on_wheel(wxMouseEvent& event);
    void on_double_click(wxMouseEvent& event);
    void on_capture_lost(wxMouseCaptureLostEvent& event);
    void on_size(wxSizeEvent& event);
    void on_char(wxKeyEvent& event);
    void on_erase_background(wxEraseEvent& event);
    void on_insert_image_here(wxCommandEvent& event);
    void on_insert_text_here(wxCommandEvent& event);
    void on_prioritize(wxCommandEvent& event);
    void on_delete(wxCommandEvent& event);
    void on_use_original_size(wxCommandEvent& event);

    wxStockCursor shown_cursor = wxCURSOR_NONE;

    wxDECLARE_EVENT_TABLE();
};

} // namespace quorvel

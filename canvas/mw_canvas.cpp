#include "canvas/mw_canvas.h"

#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "app/message_boxes.h"
#include "app/mw_application.h"
#include "app/mw_new_project.h"
#include "app/mw_project_settings.h"
#include "app/run_file_dialog.h"
#include "board/board_export.h"
#include "canvas/canvas_menu_ids.h"
#include "canvas/canvas_scroller.h"
#include "board/context_menu_choice.h"
#include "canvas/mw_dnd_file.h"
#include "board/project_file.h"
#include "board/step_tables.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "elements/user_report.h"
#include "foundation/path_functions.h"
#include "imaging/picture_format.h"
#include "panels/mw_element_panel.h"

namespace quorvel {

namespace {

const wchar_t* const inserted_font = L"Venus";
const wchar_t* const inserted_text = L"Sample";

} // namespace

mw_canvas::mw_canvas(mw_application* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
              wxWANTS_CHARS | wxCLIP_CHILDREN | wxCLIP_SIBLINGS | wxTRANSPARENT_WINDOW | wxALWAYS_SHOW_SB,
              "panel"),
      board_width(board.board_width),
      board_height(board.board_height),
      background(board.background),
      image_blocks(board.image_blocks),
      text_blocks(board.text_blocks),
      font_table(fonts.font_table),
      font_list(fonts.font_list),
      frame(owner)
{
    // A new board covers the screen.
    const wxSize screen = wxGetDisplaySize();
    board_width = screen.GetWidth();
    board_height = screen.GetHeight();
    background = default_background;
    scroller = new canvas_scroller(this);
    // A panel with a child leaves the keyboard to its children; this one keeps it
    // for the Delete key, as the scroller never takes the focus.
    SetCanFocus(true);
}

mw_canvas::~mw_canvas()
{
    // The handler shows boxes over the frame, which goes with this canvas.
    if (initialised)
        set_report_handler(report_handler());
}

bool mw_canvas::initialise()
{
    std::wstring error;
    if (!fonts.load_found(frame->font_folders, error)) {
        show_error_box(this, "Load Error", error);
        return false;
    }

    new_project_dialog = new mw_new_project(frame);
    settings_dialog = new mw_project_settings(frame);

    // The first size event gives the surface the window's size.
    surface.bind(this, 256, 256);
    surface.show();

    SetDropTarget(new mw_dnd_file(this));

    mw_application* owner = frame;
    set_report_handler([owner](const std::wstring& caption, const std::wstring& text) {
        show_error_box(owner, caption, text);
    });

    initialised = true;
    compose();
    return true;
}

bool mw_canvas::new_board()
{
    new_project_dialog->reset_defaults();
    if (new_project_dialog->ShowModal() != 1)
        return false;
    image_blocks->clear();
    text_blocks->clear();
    board_width = new_project_dialog->width;
    board_height = new_project_dialog->height;
    background = new_project_dialog->colour;
    refresh_board_items();
    frame->refresh_views();
    reset_view();
    return true;
}

void mw_canvas::clear_board()
{
    board.clear_board();
}

void mw_canvas::edit_project_settings()
{
    settings_dialog->set_values(board_width, board_height, background);
    if (settings_dialog->ShowModal() != 1)
        return;
    // Items stay where they are, also where the board shrinks under them.
    board_width = settings_dialog->width;
    board_height = settings_dialog->height;
    background = settings_dialog->colour;
    reset_view();
    compose();
    frame->mark_modified();
}

void mw_canvas::insert_image(bool at_pointer)
{
    text_blocks->deselect_all();
    const wxPoint at = insertion_point(at_pointer);
    std::wstring path;
    if (run_file_dialog(L"Open Image...", this, file_dialog_mode::open, path, open_picture_filter(),
                        frame->dialog_folder())) {
        frame->remember_dialog_folder(path);
        if (!format_of_path(path)) {
            show_error_box(this, "Load Error", wxString(replace_all(L"Unsupported image file: %s.", L"%s", path)));
        } else {
            image_blocks->add_from_file(path, at.x, at.y);
            refresh_board_items();
        }
    }
    frame->refresh_views();
    frame->mark_modified();
}

void mw_canvas::insert_text(bool at_pointer)
{
    image_blocks->deselect_all();
    const wxPoint at = insertion_point(at_pointer);
    text_blocks->add(fonts.font_by_name(inserted_font), inserted_font, inserted_text, at.x, at.y);
    refresh_board_items();
    frame->refresh_views();
    frame->mark_modified();
}

void mw_canvas::delete_selection()
{
    if (!image_blocks->selected() && !text_blocks->selected())
        return;
    image_blocks->delete_selected();
    text_blocks->delete_selected();
    frame->refresh_views();
    refresh_board_items();
}

void mw_canvas::prioritize_selection()
{
    if (!image_blocks->selected() && !text_blocks->selected())
        return;
    text_blocks->bring_to_front();
    image_blocks->bring_to_front();
    frame->refresh_views();
    refresh_board_items();
}

void mw_canvas::restore_picture_size()
{
    if (!image_blocks->selected())
        return;
    image_blocks->use_original_size();
    frame->refresh_views();
    refresh_board_items();
}

bool mw_canvas::save_project(const std::wstring& path)
{
    return quorvel::save_project(board, path);
}

bool mw_canvas::load_project(const std::wstring& path)
{
    board.deselect_all();
    if (!quorvel::load_project(board, fonts, path)) {
        // The board is as it was, but nothing is selected any more.
        frame->refresh_views();
        return false;
    }
    reset_view();
    refresh_board_items();
    frame->refresh_views();
    return true;
}

bool mw_canvas::export_image(const std::wstring& path, const export_settings& settings, std::wstring* reason)
{
    return quorvel::export_image(board, path, settings, reason);
}

void mw_canvas::compose(pixel_surface* target)
{
    if (!initialised)
        return;
    if (target) {
        board.compose(*target, 0, 0, selection_frames::shown);
        return;
    }
    if (!surface.pixels)
        return;
    pixel_surface view = surface.as_pixel_surface();
    board.compose(view, scroll_x, scroll_y, selection_frames::shown);
    draw_edge_marks(view, board_width, board_height);
    // Only copies the pixels: a Refresh() here would raise a paint, whose redraw
    // would raise an idle event that composes again, and so on for ever.
    surface.show();
}

void mw_canvas::reset_view()
{
    scroll_x = 0;
    scroll_y = 0;
    scroll_range_x = std::max(0, board_width);
    scroll_range_y = std::max(0, board_height);
    show_scroll_ranges();
}

void mw_canvas::show_scroll_ranges()
{
    if (!scroller)
        return;
    scroller->SetSize(GetClientSize());
    // One unit per pixel, so the bars' positions are the offsets themselves.
    scroller->SetScrollbars(1, 1, scroll_range_x, scroll_range_y, 0, 0);
}

std::int32_t mw_canvas::text_size_at(int index)
{
    return quorvel::text_size_at(index);
}

int mw_canvas::text_size_index(std::int32_t size)
{
    return quorvel::text_size_index(size);
}

float mw_canvas::transparency_at(int index)
{
    return quorvel::transparency_at(index);
}

int mw_canvas::transparency_index(float value)
{
    return quorvel::transparency_index(value);
}

wxPoint mw_canvas::board_point(const wxPoint& client) const
{
    return wxPoint(client.x + scroll_x, client.y + scroll_y);
}

std::unique_ptr<wxMenu> mw_canvas::make_context_menu(std::int32_t x, std::int32_t y) const
{
    auto menu = std::make_unique<wxMenu>();
    switch (choose_context_menu(board, x, y)) {
    case context_menu_kind::text:
        menu->Append(id_delete_selection, "&Delete Text", "");
        break;
    case context_menu_kind::image:
        menu->Append(id_prioritize_image, "&Prioritize Image", "");
        menu->Append(id_use_original_size, "&Use Original Size", "");
        menu->Append(id_delete_selection, "&Delete Image", "");
        break;
    case context_menu_kind::insert:
        menu->Append(id_insert_image_here, "Insert Image", "");
        menu->Append(id_insert_text_here, "Insert Text", "");
        break;
    }
    return menu;
}

wxPoint mw_canvas::insertion_point(bool at_pointer) const
{
    if (at_pointer)
        return board_point(ScreenToClient(wxGetMousePosition()));
    // The middle of what is in view.
    const wxSize view = scroller->GetSize();
    return board_point(wxPoint(view.GetWidth() / 2, view.GetHeight() / 2));
}

void mw_canvas::refresh_board_items()
{
    // The canvas starts before the board items panel exists.
    if (frame->element_panel)
        frame->element_panel->refresh();
}

} // namespace quorvel

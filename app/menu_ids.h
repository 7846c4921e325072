#pragma once

namespace quorvel {

// Command ids of the main menu bar; the canvas's context menu uses 2020 to 2024.
enum menu_id {
    id_exit = 100,
    id_new_project = 101,
    id_open_project = 102,
    id_save_project = 103,
    id_save_project_as = 104,
    id_export_image = 105,
    id_open_recent = 106,   // the submenu; its entries are 110 to 119, newest first
    id_recent_first = 110,
    id_recent_last = 119,
    id_view_file_browser = 1000,
    id_view_image_preview = 1001,
    id_view_elements = 1002,
    id_view_properties = 1003,
    id_zoom_menu = 1010,   // the View > Zoom submenu
    id_zoom_in = 1011,
    id_zoom_out = 1012,
    id_zoom_to_fit = 1013,
    id_zoom_actual_size = 1014,
    id_about = 2000,
    id_project_settings = 3000,
    id_undo = 3010,
    id_redo = 3011,
    id_deselect_all = 3100,
    id_select_all = 3101,
    id_delete_selected = 3200,
    id_insert_image = 4100,
    id_insert_text = 4101,
};

} // namespace quorvel

#pragma once

// Commands of the canvas's context menus.
namespace quorvel {

enum canvas_menu_id {
    id_insert_image_here = 2020,
    id_insert_text_here = 2021,
    id_prioritize_image = 2022,
    id_use_original_size = 2023,
    id_delete_selection = 2024,
};

} // namespace quorvel

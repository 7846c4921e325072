/*
 * Loads a board's current size, background and resolution into the inherited members, then has the
 * base dialog show those same values.
 */
#include "app/mw_project_settings.h"

namespace quorvel {

mw_project_settings::mw_project_settings(wxWindow* parent)
    : board_size_dialog(parent, "Project Settings...")
{
}

void mw_project_settings::set_values(int board_width, int board_height, std::uint32_t background, int board_dpi)
{
    width = board_width;
    height = board_height;
    colour = background;
    dpi = board_dpi;
    show_values(width, height, colour, dpi);
}

} // namespace quorvel

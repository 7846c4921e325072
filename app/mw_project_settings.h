#pragma once
#include <cstdint>

#include "app/board_size_dialog.h"

namespace quorvel {

// Asks for a new size and background of the current board.
class mw_project_settings : public board_size_dialog {
public:
    explicit mw_project_settings(wxWindow* parent);

    // Fills the members and the controls with the board's current settings.
    void set_values(int board_width, int board_height, std::uint32_t background, int board_dpi = 0);
};

} // namespace quorvel

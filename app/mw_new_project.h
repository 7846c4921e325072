#pragma once
#include "app/board_size_dialog.h"

namespace quorvel {

// Asks for the size and background of a new board.
class mw_new_project : public board_size_dialog {
public:
    explicit mw_new_project(wxWindow* parent);

    // The screen's size and the default grey, in the members and the controls.
    void reset_defaults();
};

} // namespace quorvel

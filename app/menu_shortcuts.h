#pragma once

class wxAcceleratorTable;
class wxKeyEvent;
class wxMenuBar;

namespace quorvel {

// The menu command a key press stands for: a shortcut of an item of the bar (its
// submenus too) or of the frame's own table. wxID_NONE when it is none. Only keys
// held with Ctrl or Alt count, so that typing into a field is never taken for one.
int menu_shortcut_command(const wxMenuBar* bar, const wxAcceleratorTable* extra, const wxKeyEvent& key);

} // namespace quorvel

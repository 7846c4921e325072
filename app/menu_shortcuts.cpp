#include "app/menu_shortcuts.h"

#include <cwctype>
#include <memory>

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>

namespace quorvel {

namespace {

int flags_of(const wxKeyEvent& key)
{
    int flags = 0;
    if (key.ControlDown())
        flags |= wxACCEL_CTRL;
    if (key.ShiftDown())
        flags |= wxACCEL_SHIFT;
    if (key.AltDown())
        flags |= wxACCEL_ALT;
    return flags;
}

// Letters compare in either case: GTK reports some keys held with Shift in lower case.
bool same_key(int a, int b)
{
    return a == b || (a < WXK_START && b < WXK_START && std::towupper(wint_t(a)) == std::towupper(wint_t(b)));
}

int command_in(const wxMenu& menu, int flags, int code)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (const wxMenu* sub = item->GetSubMenu()) {
            if (const int id = command_in(*sub, flags, code); id != wxID_NONE)
                return id;
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && accel->GetFlags() == flags && same_key(accel->GetKeyCode(), code))
            return item->GetId();
    }
    return wxID_NONE;
}

// A key whose character needs Shift on some keyboards (Plus on Shift+= among them):
// punctuation, never a letter, a digit or a special key.
bool shifted_punctuation(int code)
{
    return code > ' ' && code < 127 && !std::iswalnum(wint_t(code));
}

int command_for(const wxMenuBar* bar, const wxAcceleratorTable* extra, const wxKeyEvent& key)
{
    const int flags = flags_of(key);
    if (!(flags & (wxACCEL_CTRL | wxACCEL_ALT)))
        return wxID_NONE;
    if (bar)
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
            if (const int id = command_in(*bar->GetMenu(i), flags, key.GetKeyCode()); id != wxID_NONE)
                return id;
    if (extra && extra->IsOk())
        if (const int id = extra->GetCommand(key); id != -1)
            return id;
    return wxID_NONE;
}

} // namespace

int menu_shortcut_command(const wxMenuBar* bar, const wxAcceleratorTable* extra, const wxKeyEvent& key)
{
    if (const int id = command_for(bar, extra, key); id != wxID_NONE)
        return id;
    // Where Plus needs Shift, GTK reports the key as '=' (or '+') with Shift held; the
    // shortcut is Ctrl++ (or Ctrl+=) all the same.
    if (!key.ShiftDown() || !shifted_punctuation(key.GetKeyCode()))
        return wxID_NONE;
    wxKeyEvent unshifted(key);
    unshifted.SetShiftDown(false);
    return command_for(bar, extra, unshifted);
}

} // namespace quorvel

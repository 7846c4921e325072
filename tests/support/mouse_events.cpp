/*
 * Fills in a mouse event by hand and processes it before returning, so the caller can check its
 * effects at once.
 */
#include "support/mouse_events.h"

#include <wx/window.h>

namespace quorvel::testing {

void send_mouse(wxWindow* window, wxEventType type, int x, int y, bool shift, int rotation)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_shiftDown = shift;
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace quorvel::testing

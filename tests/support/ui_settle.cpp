#include "support/ui_settle.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace quorvel::testing {

void settle(wxWindow* window, int rounds)
{
    for (int round = 0; round < 200 && !window->IsShownOnScreen(); ++round) {
        wxYield();
        wxMilliSleep(5);
    }
    for (int round = 0; round < rounds; ++round) {
        wxYield();
        wxMilliSleep(5);
    }
}

} // namespace quorvel::testing

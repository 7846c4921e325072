#include "support/ui_settle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace quorvel::testing {

void settle(wxWindow* window, int rounds)
{
    // A window asked to show must reach the screen; a loaded server may take seconds.
    for (int round = 0; round < 2000 && window->IsShown() && !window->IsShownOnScreen(); ++round) {
        wxYield();
        wxMilliSleep(5);
    }
    if (window->IsShown() && !window->IsShownOnScreen())
        ADD_FAILURE() << "\"" << window->GetLabel().utf8_str() << "\" was not on the screen within 10 s";
    for (int round = 0; round < rounds; ++round) {
        wxYield();
        wxMilliSleep(5);
    }
}

} // namespace quorvel::testing

#include "support/modal_hook.h"

#include <gtest/gtest.h>

namespace quorvel::testing {

int gtest_modal_hook::Enter(wxDialog* dialog)
{
    const int result = wxTestingModalHook::Enter(dialog);
    // wxID_NONE would show the dialog for real and hang the run.
    return result == wxID_NONE ? wxID_CANCEL : result;
}

void gtest_modal_hook::ReportFailure(const wxString& message)
{
    ADD_FAILURE() << message.utf8_str();
}

} // namespace quorvel::testing

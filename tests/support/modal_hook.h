// Every wxTEST_DIALOG of a test that includes this header runs under
// gtest_modal_hook: a failed expectation fails the test through GoogleTest,
// and a dialog nobody expected is cancelled instead of waiting for a user
// who isn't there. Include it instead of <wx/testing.h>.
#pragma once

#ifdef _WX_TESTING_H_
#error "support/modal_hook.h must come before <wx/testing.h>"
#endif

#define wxTEST_DIALOG_HOOK_CLASS ::quorvel::testing::gtest_modal_hook
#include <wx/testing.h>

namespace quorvel::testing {

class gtest_modal_hook : public wxTestingModalHook {
public:
    gtest_modal_hook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
    int Enter(wxDialog* dialog) override;
    void ReportFailure(const wxString& message) override;
};

} // namespace quorvel::testing

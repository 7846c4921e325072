// A frame holding one panel that nothing but its own painting draws on, as
// the canvas is, shown and settled long enough to read the screen back.
#pragma once
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace quorvel::testing {

class painted_panel_fixture : public ::testing::Test {
protected:
    painted_panel_fixture(const wxString& title, const wxSize& size) : title_(title), size_(size) {}
    void SetUp() override;
    void TearDown() override;

    wxFrame* frame = nullptr;
    wxPanel* window = nullptr;

private:
    wxString title_;
    wxSize size_;
};

} // namespace quorvel::testing

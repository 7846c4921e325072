#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "app/out_of_memory.h"
#include "support/dialog_answers.h"

namespace quorvel::testing {
namespace {

// What the event loop does with an exception that an event handler let out.
bool answer(const std::exception_ptr& thrown, wxWindow* parent)
{
    try {
        std::rethrow_exception(thrown);
    } catch (...) {
        return answer_exception_in_flight(parent);
    }
}

TEST(out_of_memory_ui, running_out_of_memory_is_said_and_the_program_goes_on)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    bool went_on = false;
    wxTEST_DIALOG(went_on = answer(std::make_exception_ptr(std::bad_alloc()), frame),
                  expect_message("Error", "Not enough memory: the operation was stopped."));
    EXPECT_TRUE(went_on);
    // Anything else is not ours to swallow: no box, and the toolkit decides.
    EXPECT_FALSE(answer(std::make_exception_ptr(std::runtime_error("other")), frame));
    frame->Destroy();
}

} // namespace
} // namespace quorvel::testing

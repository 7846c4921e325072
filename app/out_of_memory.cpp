/*
 * Rethrows the exception being handled to sort it by type; with none in flight, the bare throw
 * ends the program.
 */
#include "app/out_of_memory.h"

#include <new>

#include "app/message_boxes.h"
#include "elements/user_report.h"

namespace quorvel {

bool answer_exception_in_flight(wxWindow* parent)
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        show_error_box(parent, out_of_memory_caption, out_of_memory_text);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace quorvel

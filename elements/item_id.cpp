#include "elements/item_id.h"

#include <atomic>

namespace quorvel {

item_id fresh_item_id()
{
    // Projects are read on other threads too.
    static std::atomic<std::uint64_t> last{0};
    return item_id{++last};
}

} // namespace quorvel

#include "elements/image_block_list.h"

#include <memory>
#include <utility>

#include "elements/user_report.h"
#include "foundation/path_functions.h"

namespace quorvel {

bool image_block_list::add_from_file(const std::wstring& path, std::int32_t x, std::int32_t y)
{
    auto block = std::make_unique<image_block>();
    if (!block->load_file(path, x, y)) {
        report_error(L"Load Error", replace_all(L"Unsupported image file: %s.", L"%s", path));
        return false;
    }
    append(std::move(block));
    select_at(x, y);
    return true;
}

void image_block_list::set_resize_handle(block_handle handle)
{
    image_block* block = selected();
    if (!block)
        return;
    active_handle = handle;
    if (handle == block_handle::none)
        block->end_resize();
}

} // namespace quorvel

#include "elements/image_block_list.h"

#include <limits>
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
    blocks.push_back(std::move(block));
    select_at(x, y);
    return true;
}

void image_block_list::clear()
{
    blocks.clear();
    // A resize cannot outlive its block.
    active_handle = 0;
}

void image_block_list::draw_all(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
{
    for (const auto& block : blocks)
        if (block->visible)
            block->draw(surface, xoff, yoff);
    if (const image_block* chosen = selected())
        chosen->draw_selection_frame(surface, xoff, yoff);
}

bool image_block_list::select_at(std::int32_t x, std::int32_t y)
{
    deselect_all();
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        image_block& block = **it;
        if (!block.visible)
            continue;
        block.selected = false;
        block.grab_x = 0;
        block.grab_y = 0;
        if (block.contains(x, y)) {
            block.grab_x = x - block.left;
            block.grab_y = y - block.top;
            block.selected = true;
            return true;
        }
    }
    return false;
}

image_block* image_block_list::selected() const
{
    for (const auto& block : blocks)
        if (block->selected)
            return block.get();
    return nullptr;
}

std::int32_t image_block_list::selected_index() const
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->selected)
            return static_cast<std::int32_t>(i);
    return -1;
}

void image_block_list::deselect_all()
{
    for (auto& block : blocks)
        block->selected = false;
}

void image_block_list::bring_to_front()
{
    const std::int32_t index = selected_index();
    if (index < 0)
        return;
    std::unique_ptr<image_block> block = std::move(blocks[index]);
    blocks.erase(blocks.begin() + index);
    blocks.push_back(std::move(block));
}

void image_block_list::use_original_size()
{
    image_block* block = selected();
    // A block whose file change failed has no picture; a size of 0 x 0 would hide it.
    if (!block || !block->picture.pixels || block->picture.width <= 0 || block->picture.height <= 0)
        return;
    block->bottom = block->top + block->picture.height;
    block->right = block->left + block->picture.width;
    block->rebuild_cache();
}

void image_block_list::delete_selected()
{
    const std::int32_t index = selected_index();
    if (index < 0)
        return;
    blocks.erase(blocks.begin() + index);
    // The resize in progress, if any, was on the block just removed.
    active_handle = 0;
}

void image_block_list::move_to(std::int32_t x, std::int32_t y)
{
    image_block* block = selected();
    if (!block)
        return;
    const std::int64_t l = static_cast<std::int64_t>(x) - block->grab_x;
    const std::int64_t t = static_cast<std::int64_t>(y) - block->grab_y;
    const std::int64_t r = l + block->width();
    const std::int64_t b = t + block->height();
    // A move that cannot be represented is refused rather than wrapped around.
    for (std::int64_t v : {l, t, r, b})
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return;
    block->left = static_cast<std::int32_t>(l);
    block->top = static_cast<std::int32_t>(t);
    block->right = static_cast<std::int32_t>(r);
    block->bottom = static_cast<std::int32_t>(b);
}

void image_block_list::set_resize_handle(std::int32_t handle)
{
    image_block* block = selected();
    if (!block)
        return;
    active_handle = handle;
    if (handle == 0)
        block->rebuild_cache();
}

} // namespace quorvel

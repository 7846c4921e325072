#include "elements/text_block_list.h"

#include <utility>

namespace quorvel {

bool text_block_list::add(gfont* font, const std::wstring& font_name, const std::wstring& text,
                          std::int32_t x, std::int32_t y)
{
    auto block = std::make_unique<text_block>();
    block->setup(font, font_name, added_font_size, x, y, text);
    blocks.push_back(std::move(block));
    select_at(x, y);
    return true;
}

void text_block_list::clear()
{
    blocks.clear();
}

void text_block_list::draw_all(pixel_surface& surface, std::int32_t xoff, std::int32_t yoff) const
{
    for (const auto& block : blocks)
        if (block->visible)
            block->draw(surface, xoff, yoff);
    if (const text_block* chosen = selected())
        chosen->draw_selection_frame(surface, xoff, yoff);
}

bool text_block_list::select_at(std::int32_t x, std::int32_t y)
{
    deselect_all();
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        text_block& block = **it;
        if (block.visible && block.select_with_grab(x, y))
            return true;
    }
    return false;
}

text_block* text_block_list::selected() const
{
    for (const auto& block : blocks)
        if (block->selected)
            return block.get();
    return nullptr;
}

std::int32_t text_block_list::selected_index() const
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->selected)
            return static_cast<std::int32_t>(i);
    return -1;
}

void text_block_list::deselect_all()
{
    for (auto& block : blocks)
        block->selected = false;
}

void text_block_list::bring_to_front()
{
    const std::int32_t index = selected_index();
    if (index < 0)
        return;
    std::unique_ptr<text_block> block = std::move(blocks[index]);
    blocks.erase(blocks.begin() + index);
    blocks.push_back(std::move(block));
}

void text_block_list::delete_selected()
{
    const std::int32_t index = selected_index();
    if (index < 0)
        return;
    blocks.erase(blocks.begin() + index);
}

void text_block_list::move_to(std::int32_t x, std::int32_t y)
{
    text_block* block = selected();
    if (!block)
        return;
    block->x = x - block->grab_x;
    block->y = y - block->grab_y;
}

} // namespace quorvel

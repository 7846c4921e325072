/*
 * Builds a caption at the list's fixed insertion size, centred on the given point, and moves its
 * ownership into the list.
 */
#include "elements/text_block_list.h"

#include <utility>

namespace quorvel {

bool text_block_list::add(const gfont* font, const std::wstring& font_name, const std::wstring& text,
                          std::int32_t x, std::int32_t y)
{
    auto block = std::make_unique<text_block>();
    block->setup(font, font_name, added_font_size, x, y, text);
    append(std::move(block));
    return true;
}

} // namespace quorvel

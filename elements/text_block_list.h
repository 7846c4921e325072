#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "elements/stacked_list.h"
#include "elements/text_block.h"

namespace quorvel {

class config_element;
class gfont;

// The board's captions in stacking order (first = bottom).
class text_block_list final : public stacked_list<text_block> {
public:
    // Size of every newly inserted caption.
    static constexpr std::int32_t added_font_size = 72;

    // A new caption at size 72 centred on (x, y), on top. Always true.
    bool add(const gfont* font, const std::wstring& font_name, const std::wstring& text, std::int32_t x,
             std::int32_t y);
    // Reads the "text_block" children of a project root in order, passing over other
    // types. The blocks are replaced only when every one was read; else `error` says why.
    bool load(const config_element& root,
              const std::map<std::wstring, std::unique_ptr<gfont>>& font_table);
};

} // namespace quorvel

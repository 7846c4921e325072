#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config_element.h"

namespace quorvel {

// Reads the root's children of one block type, in order, into new blocks with `read`
// (a block and its element in, success out). Children of other types are passed over;
// a child without a type, or one that `read` refuses, fails with its message in `error`.
template <class block, class read_function>
bool read_block_elements(const config_element& root, const std::wstring& type,
                         std::vector<std::unique_ptr<block>>& read_blocks, std::wstring& error, read_function read)
{
    read_blocks.clear();
    for (std::size_t i = 0; i < root.child_count(); ++i) {
        const config_element& child = root.child_at(i);
        const config_property* child_type = child.find_property(L"type");
        if (!child_type) {
            error = L"Missing block type.";
            return false;
        }
        if (child_type->value != type)
            continue;
        auto item = std::make_unique<block>();
        if (!read(*item, child)) {
            error = item->error_text();
            return false;
        }
        read_blocks.push_back(std::move(item));
    }
    return true;
}

// Appends one "block" child to the root for every block, in list order.
template <class block>
void write_block_elements(config_element& root, const std::vector<std::unique_ptr<block>>& blocks)
{
    for (const auto& item : blocks)
        item->write_element(root.add_child(L"block"));
}

} // namespace quorvel

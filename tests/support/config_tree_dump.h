#pragma once
#include <string>

namespace quorvel {
class config_element;
}

namespace quorvel::testing {

// A configuration tree as plain ASCII text, one line per element and per
// property (properties sorted by name), every character outside printable
// ASCII written as \u{hex}; two trees are equal when their dumps are.
std::string dump_config_tree(const config_element& root);

} // namespace quorvel::testing

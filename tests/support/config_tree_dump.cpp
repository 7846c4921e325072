/*
 * Writes a configuration tree depth first: an element, its sorted properties, then its children
 * two spaces further in.
 */
#include "support/config_tree_dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/config_element.h"

namespace quorvel::testing {

namespace {

std::string quoted(const std::wstring& text)
{
    std::string out = "\"";
    for (wchar_t wc : text) {
        auto c = static_cast<unsigned long>(wc);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Holds up to 16 hex digits, the four characters around them and the closing zero, 21
            // in all.
            char code[24];
            std::snprintf(code, sizeof code, "\\u{%lX}", c);
            out += code;
        }
    }
    return out + "\"";
}

void dump(const config_element& element, int depth, std::string& out)
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "element " + quoted(element.name) + "\n";
    std::vector<const std::wstring*> names;
    for (const auto& entry : element.properties)
        names.push_back(&entry.first);
    // Sorts pointers by the names they point to, so the container's own order does not show.
    std::sort(names.begin(), names.end(), [](const std::wstring* a, const std::wstring* b) { return *a < *b; });
    for (const std::wstring* name : names)
        out += indent + "  " + quoted(*name) + " = " + quoted(element.properties.at(*name)->value) + "\n";
    for (std::size_t i = 0; i < element.child_count(); ++i)
        dump(element.child_at(i), depth + 1, out);
}

} // namespace

std::string dump_config_tree(const config_element& root)
{
    std::string out;
    dump(root, 0, out);
    return out;
}

} // namespace quorvel::testing

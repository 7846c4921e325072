/*
 * Turns a tree of configuration elements into the text of an XML document, built up in one string.
 * write_config_xml puts down the declaration and hands the root to append_element, which calls
 * itself for the children, one level deeper each time. Names and values are wide in the tree and
 * become UTF-8 on the way out.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/config_xml.h"
#include "foundation/text_encoding.h"

namespace quorvel {

namespace {

const char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";

// The five markup characters as entities, control codes as "&#xHH;",
// everything else (UTF-8 included) as it is.
void append_escaped(std::string& out, const std::string& text)
{
    for (char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test against
        // 0x20 and be written as a control code.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c < 0x20) {
                // The longest result, such as "&#x1F;", takes six characters and the final zero,
                // so eight are enough.
                char code[8];
                std::snprintf(code, sizeof code, "&#x%02X;", c);
                out += code;
            } else {
                out += ch;
            }
        }
    }
}

void append_indent(std::string& out, int depth)
{
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}

void append_element(std::string& out, const config_element& element, const std::string& name, int depth)
{
    append_indent(out, depth);
    out += '<';
    out += name;

    // Sorted, so that an unchanged tree always gives the same file.
    std::vector<const std::wstring*> names;
    names.reserve(element.properties.size());
    // Pointers to the keys are sorted, not copies; they stay good because the element is not
    // changed here.
    for (const auto& entry : element.properties)
        names.push_back(&entry.first);
    std::sort(names.begin(), names.end(), [](const std::wstring* a, const std::wstring* b) { return *a < *b; });
    for (const std::wstring* property_name : names) {
        const std::string value = to_utf8(element.properties.at(*property_name)->value);
        // A value holding a double quote is put in single quotes (both are escaped anyway).
        const char quote = value.find('"') == std::string::npos ? '"' : '\'';
        out += ' ';
        append_escaped(out, to_utf8(*property_name));
        out += '=';
        out += quote;
        append_escaped(out, value);
        out += quote;
    }

    if (element.children.empty()) {
        out += " />";
        return;
    }
    out += '>';
    // The line break comes before each child, so the closing tag needs one of its own after the
    // last. A child of the root is indented by 4 spaces, a grandchild by 8.
    for (const auto& child : element.children) {
        out += '\n';
        append_element(out, *child, to_utf8(child->name), depth + 1);
    }
    out += '\n';
    append_indent(out, depth);
    out += "</";
    out += name;
    out += '>';
}

} // namespace

std::string write_config_xml(const config_element& root)
{
    // The root is written as "settings" whatever its own name is.
    std::string out = declaration;
    append_element(out, root, "settings", 0);
    out += '\n';
    return out;
}

} // namespace quorvel

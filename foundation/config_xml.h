#pragma once
#include <cstddef>
#include <string>

#include "foundation/config_element.h"

// The configuration tree as XML text. Reading goes through pugixml, a
// maintained parser that is fuzzed upstream and reads in time linear in the
// text; writing is our own, in exactly the form the files have always had.
namespace quorvel {

// What a file may hold before it is refused: far more than any settings or
// project file needs (a board of 10,000 items has about 140,000 elements
// and attributes), few enough that reading stays within some 100 MB and the
// tree's (recursive) destruction stays shallow.
constexpr int config_depth_limit = 100;              // elements inside elements
constexpr int config_attribute_limit = 1000;         // attributes of one element
constexpr std::size_t config_item_limit = 250000;    // elements and attributes in all

// Parses UTF-8 XML text (see xml_source_as_utf8) and adds its first top-level
// element's name, attributes and child elements to `root`; text, comments and
// other nodes are skipped. False when the text is not well-formed XML, has no
// element or more than one at the top, repeats an attribute in one element, or
// passes a limit: then `refusal` names the limit or the second top element (""
// for the other failures) and `root` is unchanged.
bool read_config_xml(std::string& text, config_element& root, std::wstring& refusal);

// The whole file for `root`: the declaration, then `root` as the element
// "settings" (whatever its name) with its properties as attributes, sorted
// by name, and its children nested and indented by four spaces.
std::string write_config_xml(const config_element& root);

} // namespace quorvel

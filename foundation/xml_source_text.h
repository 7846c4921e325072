#pragma once
#include <string>

namespace quorvel {

// The bytes of an XML file made ready to be parsed as UTF-8. A byte-order
// mark or a declared UTF-8 encoding keeps them as they are; another declared
// encoding, or none with bytes that are not valid UTF-8, means an older 8-bit
// file, read as Windows-1252 (bytes 128..159 the typographic characters), or
// as Latin-1 when it declares that.
std::string xml_source_as_utf8(const std::string& bytes);

// "UTF-16" or "UTF-32" when the bytes start as XML in that encoding does (a byte-order
// mark, or "<" with zero bytes beside it), else "". Such files are not read.
std::string wide_xml_encoding(const std::string& bytes);

// Blanks out the XML declaration at the start of `text` (from "<?xml" to
// the first ">"), once its encoding has been taken into account: older files
// may end it with ">" alone, which a strict parser refuses.
void blank_xml_declaration(std::string& text);

// The encoding named by the XML declaration at the start of `bytes`, or ""
// when there is no declaration or it names none.
std::string declared_xml_encoding(const std::string& bytes);

} // namespace quorvel

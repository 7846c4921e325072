#pragma once
#include <string>

namespace quorvel {

class config_element;

// A file path as a property of a configuration element. XML holds text, and
// a path may hold bytes that are not UTF-8 (U+DC80 + byte, see
// text_encoding.h). Such a path is stored as it is shown (display_path)
// under NAME, which older versions read and report, and as its exact bytes
// under NAME + "_bytes", with controls, "%" and every byte from 0x7F up
// written as %XX; every other path only under NAME, as it always was.
void store_path(config_element& element, const std::wstring& name, const std::wstring& path);

// The path stored under NAME: the exact bytes when they are there, well
// formed, and still name what NAME shows (a hand edit of NAME alone wins);
// otherwise NAME's value; "" without NAME.
std::wstring stored_path(const config_element& element, const std::wstring& name);

} // namespace quorvel

#pragma once
#include <string>

// Wide text leaves the program as UTF-8 (file names, XML text).
namespace quorvel {

std::string to_utf8(const std::wstring& text);
// Invalid UTF-8 is read as Latin-1, each byte its own code, so older 8-bit text still reads.
std::wstring from_utf8(const std::string& bytes);
bool is_valid_utf8(const std::string& bytes);
std::wstring from_latin1(const std::string& bytes);

} // namespace quorvel

#pragma once
#include <string>

// Wide text leaves the program as UTF-8 (file names, XML text).
namespace quorvel {

std::string to_utf8(const std::wstring& text);
// Invalid UTF-8 is read as Latin-1, each byte its own code, so older 8-bit text still reads.
std::wstring from_utf8(const std::string& bytes);
bool is_valid_utf8(const std::string& bytes);
std::wstring from_latin1(const std::string& bytes);

// File names. Linux names are bytes, usually but not always UTF-8; a name
// must reach the system as exactly the bytes it came with, or a file named
// in Latin-1 ("caf\xE9.png") could be listed but never opened. Valid UTF-8
// becomes the characters it encodes; every byte that is not part of valid
// UTF-8 becomes the code U+DC80 + byte (the lone low surrogates U+DC80 to
// U+DCFF, which no valid UTF-8 decodes to, so no real name can collide with
// them), and path_to_bytes turns those codes back into their bytes. Bytes to
// path and back gives every byte string unchanged. ASCII, the separator "/"
// included, is always itself, so the path functions work on such paths.
std::wstring path_from_bytes(const std::string& bytes);
std::string path_to_bytes(const std::wstring& path);
// True when the path holds bytes kept as U+DC80 + byte.
bool has_undecodable_bytes(const std::wstring& path);
// A path made fit to be shown or written as text: each kept byte becomes
// its Latin-1 character (the likeliest origin of such names), or U+FFFD for
// the bytes 0x80 to 0x9F, which are control codes in Latin-1. Only for
// showing: the result does not name the same file.
std::wstring display_path(const std::wstring& path);

} // namespace quorvel

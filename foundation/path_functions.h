#pragma once
#include <cstdint>
#include <string>

// Path helpers on wide strings. They produce "/" as separator and accept "\" too.
namespace quorvel {

std::wstring trim(const std::wstring& text);                 // spaces only; tabs stay
std::wstring replace_all(const std::wstring& text, const std::wstring& from, const std::wstring& to);
// A one-character folder that is not a letter is dropped, except "/" (the root).
std::wstring join_path(const std::wstring& name, const std::wstring& folder);
std::wstring normalise_path(const std::wstring& path);
std::wstring directory_of(const std::wstring& path);         // with a final "/"; "" for a bare name, "/" for "/x"
std::wstring file_name_of(const std::wstring& path);         // "" for a bare name or a folder path
std::wstring extension_of(const std::wstring& path);         // upper-cased, without the "."
// The path made absolute against the current folder, "." and ".." resolved by name alone.
std::wstring absolute_path(const std::wstring& path);
// Where `path` lies below `folder`, as "sub/name"; "" when it lies elsewhere. Both are made
// absolute first; links are not followed.
std::wstring path_below(const std::wstring& folder, const std::wstring& path);
bool file_exists(const std::wstring& path);
bool directory_exists(const std::wstring& path);
std::int64_t file_size(const std::wstring& path);
std::wstring current_folder();                               // ends in "/"

} // namespace quorvel

#pragma once
#include <string>

namespace quorvel {

// What a row of the file browser shows.
enum class listed_kind { picture, folder };

// One row of the file browser: a name within the current folder and what it is.
struct file_entry {
    std::wstring name;
    listed_kind kind = listed_kind::picture;
};

// Listing order: ".." first, then names without regard to letter case.
bool listed_before(const file_entry& a, const file_entry& b);

// True for the picture formats the board reads (by extension, any letter case).
bool is_picture_name(const std::wstring& name);

} // namespace quorvel

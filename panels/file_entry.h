#pragma once
#include <cstdint>
#include <string>

namespace quorvel {

// One row of the file browser: a name within the current folder and what it is.
struct file_entry {
    static constexpr std::int32_t picture = 1;
    static constexpr std::int32_t folder = 2;

    std::wstring name;
    std::int32_t kind = picture;
};

// Listing order: ".." first, then names without regard to letter case.
bool listed_before(const file_entry& a, const file_entry& b);

// True for the picture formats the board reads (by extension, any letter case).
bool is_picture_name(const std::wstring& name);

} // namespace quorvel

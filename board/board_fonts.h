#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

class gfont;

// The board's five bitmap fonts by name, in load order. Text blocks refer to them without owning them.
class board_fonts {
public:
    board_fonts();
    ~board_fonts();
    board_fonts(const board_fonts&) = delete;
    board_fonts& operator=(const board_fonts&) = delete;

    // Loads angostura, soulpapa, steelfish, venus and vserif from `folder` (ending in "/").
    // On failure `error` holds the message to show under "Load Error"; fonts loaded before stay.
    bool load(const std::wstring& folder, std::wstring& error);
    // Loads each font from the first of `folders` (each ending in "/") that holds its file.
    // A file found nowhere gives an error naming it and every folder searched.
    bool load_found(const std::vector<std::wstring>& folders, std::wstring& error);

    gfont* font_by_name(const std::wstring& name) const;
    std::wstring font_name_at(int index) const;          // "" when no table entry is that font
    int font_index_of(const gfont* font) const;          // -1 when not in the list

    std::map<std::wstring, std::unique_ptr<gfont>> font_table;
    std::vector<gfont*> font_list;

private:
    // path_of gives a font file's path, "" when it was not found in `searched`.
    bool load_from(const std::function<std::wstring(const std::wstring&)>& path_of, std::wstring& error,
                   const std::vector<std::wstring>* searched = nullptr);
};

} // namespace quorvel

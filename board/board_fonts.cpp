/*
 * Loads a fixed table of five bitmap fonts and translates between a font's name, its load position
 * and its object. The two public loaders differ only in the function they hand to load_from, which
 * turns a file name into a path. load_from fills font_table, which owns the fonts, and font_list,
 * which points at the same objects in load order. The lookups read just these two containers.
 */
#include "board/board_fonts.h"

#include "board/font_folders.h"
#include "foundation/path_functions.h"
#include "imaging/gfont.h"

namespace quorvel {

namespace {

struct font_file {
    const wchar_t* file;
    const wchar_t* name;
};

// Load order is the order the property sheet offers them in.
constexpr font_file board_font_files[] = {
    {L"angostura.gfont", L"Angostura"},
    {L"soulpapa.gfont", L"Soul"},
    {L"steelfish.gfont", L"Steel"},
    {L"venus.gfont", L"Venus"},
    {L"vserif.gfont", L"VSerif"},
};

} // namespace

// Defined here, where gfont is a complete type: the header only declares it, and the map's
// unique_ptr must be able to delete it.
board_fonts::board_fonts() = default;
board_fonts::~board_fonts() = default;

bool board_fonts::load(const std::wstring& folder, std::wstring& error)
{
    return load_from([&folder](const std::wstring& file) { return folder + file; }, error);
}

bool board_fonts::load_found(const std::vector<std::wstring>& folders, std::wstring& error)
{
    return load_from([&folders](const std::wstring& file) { return find_in_folders(folders, file); }, error,
                     &folders);
}

bool board_fonts::load_from(const std::function<std::wstring(const std::wstring&)>& path_of, std::wstring& error,
                            const std::vector<std::wstring>* searched)
{
    error.clear();
    // Stops at the first failure. A later call skips what is loaded and resumes there, so
    // font_list keeps the table's order.
    for (const font_file& entry : board_font_files) {
        // Text blocks point at the fonts: one already loaded is never replaced.
        if (font_table.count(entry.name))
            continue;
        const std::wstring path = path_of(entry.file);
        if (path.empty() && searched) {
            error = std::wstring(L"Unable to find font: ") + entry.name + L" (" + entry.file +
                    L"). Folders searched:";
            for (const std::wstring& folder : *searched)
                error += L"\n" + folder;
            return false;
        }
        auto font = std::make_unique<gfont>();
        if (!font->load(path)) {
            error = std::wstring(L"Unable to load font: ") + entry.name + L" (" + path + L")";
            return false;
        }
        // Taken before the move below empties `font`; the object itself stays at the same address.
        font_list.push_back(font.get());
        font_table[entry.name] = std::move(font);
    }
    return true;
}

gfont* board_fonts::font_by_name(const std::wstring& name) const
{
    const auto found = font_table.find(name);
    return found == font_table.end() ? nullptr : found->second.get();
}

std::wstring board_fonts::font_name_at(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= font_list.size())
        return std::wstring();
    // The map is sorted by name, not by load order, so the entry is found by comparing pointers.
    for (const auto& [name, font] : font_table)
        if (font.get() == font_list[static_cast<std::size_t>(index)])
            return name;
    return std::wstring();
}

int board_fonts::font_index_of(const gfont* font) const
{
    if (!font)
        return -1;
    for (std::size_t i = 0; i < font_list.size(); ++i)
        if (font_list[i] == font)
            return static_cast<int>(i);
    return -1;
}

} // namespace quorvel

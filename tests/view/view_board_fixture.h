#pragma once
// A board for the view's tests: textured pictures with every mask, some lying partly off
// the board, and captions in a font whose glyphs are soft, reach left of their pen and
// below their line, so any pixel drawn twice or missed shows.
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "board/project_fixture.h"
#include "foundation/text_encoding.h"

namespace quorvel::testing {

class quiet_notices final : public board_notices {
public:
    void board_changed(const board_change&) override {}
};

inline void write_soft_font(const std::string& path)
{
    size_recipe size{40, 40, {}, 20, 36, {}};
    for (std::int32_t y = 0; y < 36; ++y)
        for (std::int32_t x = 0; x < 20; ++x) {
            const std::uint32_t alpha = std::uint32_t((x * 13 + y * 7) % 256);
            size.atlas.push_back(alpha << 24 | 0xFFFFFFu);
        }
    for (std::int32_t code = 32; code < 127; ++code)
        size.glyphs.push_back({code, 14, code % 3 == 0 ? -4 : 1, 30, 20, 36, 0.0f, 0.0f});
    write_bytes(path, gfont_bytes({size}));
}

inline std::wstring write_texture(const temp_folder& folder, const std::string& name, std::int32_t w,
                                  std::int32_t h, std::uint32_t seed)
{
    write_bytes(folder.file(name), bmp_bytes(w, h, [seed](std::int32_t x, std::int32_t y) {
                    return (std::uint32_t(x * 37 + y * 11) * 2654435761u + seed * 40503u) >> 8 & 0xFFFFFFu;
                }));
    return folder.wfile(name);
}

// 400 x 300, six pictures and three captions; every picture and caption added through the edits.
inline void fill_view_board(board_edits& edits, const board_fonts& fonts, const temp_folder& folder)
{
    board_document fresh;
    fresh.board_width = 400;
    fresh.board_height = 300;
    fresh.background = 0xFF204060u;
    edits.replace_board(fresh, true);
    const struct {
        std::int32_t w, h, cx, cy, mask, blend, distance;
    } pictures[] = {
        {60, 40, 80, 70, 1, 4, 5}, {90, 70, 150, 120, 2, 6, 0}, {50, 80, 360, 40, 3, 2, 8},
        {70, 50, 10, 280, 0, 0, 0}, {80, 60, 220, 200, 1, 0, 3}, {40, 40, 300, 150, 1, 6, 6},
    };
    std::uint32_t seed = 1;
    for (const auto& p : pictures) {
        const std::wstring path = write_texture(folder, "t" + std::to_string(seed) + ".bmp", p.w, p.h, seed);
        ++seed;
        edits.insert_picture(path, p.cx, p.cy);
        const std::size_t index = edits.board().image_blocks->size() - 1;
        image_settings s = edits.board().image_blocks->blocks()[index]->settings();
        s.mask_type = mask_of_number(p.mask);
        s.mask_scale = p.blend;
        s.distance_scale = p.distance;
        edits.change_picture(edits.board().image_blocks->id_at(index), s, L"Mask");
    }
    gfont* soft = fonts.font_by_name(L"Venus");
    edits.insert_caption(soft, L"Venus", L"Summer 1999", 200, 60);
    edits.insert_caption(soft, L"Venus", L"Quorvel", 120, 250);
    edits.insert_caption(soft, L"Venus", L"jumbled", 390, 180);
    edits.deselect_all();
}

// Fonts with the soft one as Venus.
inline void write_view_fonts(const temp_folder& folder)
{
    write_board_fonts(folder);
    write_soft_font(folder.file("venus.gfont"));
}

} // namespace quorvel::testing

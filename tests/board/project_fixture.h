#pragma once
// Boards, fonts and pictures that the project, export and exporter tests make for themselves.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_document.h"
#include "board/board_fonts.h"
#include "elements/element_fixtures.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "elements/user_report.h"
#include "support/test_support.h"

namespace quorvel::testing {

// One tiny font per board font file: every printable ASCII character is a 3 x 3 square of
// the font's own colour, sizes 24 and 72, so text tests need no baked fonts.
inline void write_board_fonts(const temp_folder& folder)
{
    struct font_file {
        const char* name;
        std::uint32_t colour;
    };
    const font_file files[] = {
        {"angostura.gfont", 0xFFFF0000u}, {"soulpapa.gfont", 0xFF00FF00u}, {"steelfish.gfont", 0xFF0000FFu},
        {"venus.gfont", 0xFFFFFF00u},     {"vserif.gfont", 0xFF00FFFFu},
    };
    for (const font_file& file : files) {
        std::vector<size_recipe> sizes;
        for (const std::int32_t key : {24, 72}) {
            size_recipe size{key, key / 3, {}, 3, 3, std::vector<std::uint32_t>(9, file.colour)};
            for (std::int32_t code = 32; code < 127; ++code)
                size.glyphs.push_back({code, key / 6, 0, 3, 3, 3, 0.0f, 0.0f});
            sizes.push_back(size);
        }
        write_bytes(folder.file(file.name), gfont_bytes(sizes));
    }
}

// Both pictures are plain 24-bit BMPs with a pattern, so resampling and masks show.
inline void write_pictures(const temp_folder& folder)
{
    write_bytes(folder.file("warm.bmp"), bmp_bytes(40, 30, [](std::int32_t x, std::int32_t y) {
                    return 0xC00000u | std::uint32_t(x * 6) << 8 | std::uint32_t(y * 8);
                }));
    write_bytes(folder.file("cool.bmp"), solid_bmp(20, 50, 0x2040E0));
}

// A board with two pictures (the second hidden) and two captions (the first hidden), every
// setting away from its default. Pictures and fonts come from `folder`.
inline void fill_board(board_document& board, const board_fonts& fonts, const temp_folder& folder)
{
    board.board_width = 640;
    board.board_height = 480;
    board.background = 0xFF102030u;

    auto warm = std::make_unique<image_block>();
    EXPECT_TRUE(warm->load_file(folder.wfile("warm.bmp"), 0, 0));
    warm->set_placement(100, 50, 180, 110);
    warm->set_mask_type(mask_kind::vertical_cylinder);
    warm->set_mask_scale(6);
    warm->set_distance_scale(0);
    board.image_blocks->append(std::move(warm));

    auto cool = std::make_unique<image_block>();
    EXPECT_TRUE(cool->load_file(folder.wfile("cool.bmp"), 0, 0));
    cool->set_placement(-5, 400, 15, 450);
    cool->set_mask_type(mask_kind::none);
    cool->set_mask_scale(0);
    cool->set_distance_scale(8);
    cool->set_visible(false);
    board.image_blocks->append(std::move(cool));

    auto sample = std::make_unique<text_block>();
    sample->setup(fonts.font_by_name(L"Venus"), L"Venus", 72, 0, 0, L"Tom & \"Jerry\" <3>");
    sample->x = 300;
    sample->y = 200;
    sample->visible = false;
    sample->colour = text_colour{0.25f, 0.5f, 1.0f, 1.0f};
    sample->transparency = 0.5f;
    sample->shadow = 0;
    board.text_blocks->append(std::move(sample));

    auto caption = std::make_unique<text_block>();
    caption->setup(fonts.font_by_name(L"VSerif"), L"VSerif", 24, 0, 0, L"Caption");
    caption->x = -3;
    caption->y = 460;
    caption->colour = text_colour{1.0f, 0.0f, 0.75f, 1.0f};
    caption->transparency = 0.9f;
    caption->shadow = 1;
    board.text_blocks->append(std::move(caption));
}

// Every stored field of the board in one text, so that two boards compare in one assertion.
inline std::wstring board_summary(const board_document& board)
{
    std::wostringstream out;
    out << board.board_width << L'x' << board.board_height << L' ' << std::hex << board.background
        << std::dec << L'\n';
    for (const auto& b : board.image_blocks->blocks())
        out << L"image " << b->file() << L' ' << b->left() << L' ' << b->right() << L' ' << b->top() << L' '
            << b->bottom() << L' ' << mask_number(b->mask_type()) << L' ' << b->mask_scale() << L' ' << b->distance_scale()
            << L' ' << b->is_visible() << L" cache " << b->cache().width() << L'x' << b->cache().height() << L'\n';
    for (const auto& t : board.text_blocks->blocks())
        out << L"text [" << t->text << L"] " << t->x << L' ' << t->y << L' ' << t->visible << L' '
            << t->font_name << L' ' << static_cast<const void*>(t->font) << L' ' << t->font_size << L' '
            << t->colour.red << L' ' << t->colour.green << L' ' << t->colour.blue << L' ' << t->colour.alpha
            << L' ' << t->transparency << L' ' << t->shadow << L'\n';
    return out.str();
}

// Collects what the project code shows to the user.
class report_recorder {
public:
    report_recorder()
    {
        reset_last_report();
        set_report_handler([this](const std::wstring& caption, const std::wstring& text) {
            messages.push_back(reported_message{caption, text});
        });
    }
    ~report_recorder() { set_report_handler(nullptr); }
    report_recorder(const report_recorder&) = delete;
    report_recorder& operator=(const report_recorder&) = delete;

    std::vector<reported_message> messages;
};

} // namespace quorvel::testing

// The board composed in bands, as exports write it, against the board composed whole.
#include "board/board_bands.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_export.h"
#include "board/export_file.h"
#include "board/project_fixture.h"
#include "foundation/text_encoding.h"
#include "platform/work_progress.h"

namespace quorvel::testing {
namespace {

// Edges in board pixels, handed to set_placement in this order. They may lie outside the board,
// and they set the drawn size: {3, 120, 23, 135} shrinks the 40 x 30 pattern to 20 x 15.
struct placed_picture {
    std::int32_t left, top, right, bottom;
    mask_kind mask;
};

struct placed_caption {
    std::int32_t x, y, size;
    const wchar_t* text;
    int shadow;
    float transparency;
};

struct board_case {
    const char* name;
    std::int32_t width, height;
    std::vector<placed_picture> pictures;
    std::vector<placed_caption> captions;
};

// Odd sizes; pictures stretched, shrunk and at their own size, masked each way, some past the
// board's edges; captions with and without shadows, opaque and see-through, over pictures.
const board_case boards[] = {
    {"odd",
     97,
     61,
     {{10, 3, 77, 58, mask_kind::radial}, {-13, 40, 30, 70, mask_kind::horizontal_cylinder},
      {50, -9, 90, 21, mask_kind::none}, {60, 20, 100, 50, mask_kind::vertical_cylinder}},
     {{-4, 5, 24, L"Band edges", 1, 0.0f}, {20, 30, 72, L"Wg", 1, 0.3f}, {40, 50, 24, L"low", 0, 0.0f}}},
    {"tall",
     33,
     257,
     {{0, 0, 33, 257, mask_kind::radial}, {-5, 60, 45, 197, mask_kind::vertical_cylinder},
      {3, 120, 23, 135, mask_kind::none}},
     {{0, 63, 72, L"Tq", 1, 0.0f}, {2, 128, 24, L"Mid", 1, 0.5f}, {-1, 240, 72, L"y", 0, 0.0f}}},
    {"one row", 129, 1, {{5, -20, 125, 30, mask_kind::radial}}, {{0, -10, 24, L"Line", 1, 0.0f}}},
};

// GoogleTest makes a new fixture for each test, so the fonts are loaded and the pattern picture is
// written anew each time. Captions are set up with pointers to fonts held by `fonts`, so it must
// outlive the boards, which are locals of the test bodies.
class board_bands_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::wstring error;
        // A fatal failure here keeps the test body from running, so build() can count on the fonts
        // being there.
        ASSERT_TRUE(fonts.load(from_utf8(std::string(MW_BINARY_DIR) + "/data/fonts/"), error)) << to_utf8(error);
        // Red grows by 6 a column and green by 8 a row, up to 234 and 232, so no two of the
        // pattern's pixels share a colour. A row or column drawn one place off can therefore show
        // in the comparison.
        write_bytes(folder.file("pattern.bmp"), bmp_bytes(40, 30, [](std::int32_t x, std::int32_t y) {
                        return std::uint32_t(x * 6) << 16 | std::uint32_t(y * 8) << 8 | std::uint32_t((x ^ y) * 5);
                    }));
    }

    // Fills an empty board; blocks are appended, so a used board would keep its old ones as well.
    // The ASSERT_ macros can only stand in a function returning void, hence the reference instead
    // of a returned board.
    void build(const board_case& shape, board_document& board) const
    {
        board.board_width = shape.width;
        board.board_height = shape.height;
        board.background = 0xFF405060u;
        for (const placed_picture& p : shape.pictures) {
            auto block = std::make_unique<image_block>();
            ASSERT_TRUE(block->load_file(folder.wfile("pattern.bmp"), 0, 0));
            block->set_placement(p.left, p.top, p.right, p.bottom);
            block->set_mask_type(p.mask);
            block->set_mask_scale(3);
            block->set_distance_scale(4);
            board.image_blocks->append(std::move(block));
        }
        const wchar_t* names[] = {L"Venus", L"Steel", L"VSerif"};
        std::size_t n = 0;
        for (const placed_caption& c : shape.captions) {
            // The fonts go round by caption: the first gets Venus, the second Steel, the third
            // VSerif. The count starts at zero in each build, so a board gets the same fonts every
            // time.
            const wchar_t* name = names[n++ % 3];
            auto caption = std::make_unique<text_block>();
            ASSERT_TRUE(caption->setup(fonts.font_by_name(name), name, c.size, c.x, c.y, c.text));
            caption->colour = text_colour{1.0f, 0.8f, 0.2f, 1.0f};
            caption->shadow = c.shadow;
            caption->transparency = c.transparency;
            board.text_blocks->append(std::move(caption));
        }
    }

    // The reference picture: one compose call at offset 0, 0 without selection frames. The surface
    // only points into `words`, which the caller then owns. EXPECT_ is used since a function that
    // returns a value can't hold an ASSERT_.
    static std::vector<std::uint32_t> whole(const board_document& board)
    {
        std::vector<std::uint32_t> words(std::size_t(board.board_width) * std::size_t(board.board_height));
        pixel_surface surface{words.data(), board.board_width, board.board_height};
        EXPECT_TRUE(board.compose(surface, 0, 0, selection_frames::hidden, picture_detail::whole));
        return words;
    }

    temp_folder folder;
    board_fonts fonts;
};

TEST_F(board_bands_test, every_band_height_and_order_gives_the_board_composed_whole)
{
    for (const board_case& shape : boards) {
        board_document board;
        build(shape, board);
        const std::vector<std::uint32_t> expected = whole(board);
        // A board of nothing but background would match however badly the bands placed the items,
        // so some pixel must differ from it.
        ASSERT_NE(std::count(expected.begin(), expected.end(), board.background), std::ptrdiff_t(expected.size()));
        // For the 61-row board, bands of 7 leave a last band of 5 rows and 64 is taller than the
        // board; for the 257-row one, bands of 64 leave a single row.
        for (const std::int32_t band : {1, 7, 64, shape.height}) {
            for (const bool bottom_up : {false, true}) {
                SCOPED_TRACE(::testing::Message() << shape.name << ", bands of " << band
                                                  << (bottom_up ? ", bottom up" : ", top down"));
                board_bands bands(board, band);
                ASSERT_EQ(bands.width(), shape.width);
                ASSERT_EQ(bands.height(), shape.height);
                // Rows are counted rather than checked one by one, so a broken band gives one
                // failure per run instead of hundreds.
                std::size_t wrong_rows = 0;
                for (std::int32_t i = 0; i < shape.height; ++i) {
                    const std::int32_t y = bottom_up ? shape.height - 1 - i : i;
                    const std::uint32_t* row = bands.row(y);
                    const std::uint32_t* want = expected.data() + std::size_t(y) * std::size_t(shape.width);
                    wrong_rows += !std::equal(row, row + shape.width, want);
                }
                EXPECT_EQ(wrong_rows, 0u);
                EXPECT_EQ(bands.failure(), "");
            }
        }
    }
}

// The whole export path: every format at three scales writes the bytes that the board
// composed whole gives, and the progress counts each row composed and written once.
TEST_F(board_bands_test, exports_write_the_bytes_of_the_board_composed_whole)
{
    for (const board_case& shape : boards) {
        board_document board;
        build(shape, board);
        std::vector<std::uint32_t> expected = whole(board);
        const pixel_surface composed{expected.data(), shape.width, shape.height};
        for (const char* format : {"png", "jpg", "tga", "bmp"}) {
            for (const std::int32_t scale : {100, 50, 200}) {
                SCOPED_TRACE(::testing::Message() << shape.name << " as " << format << " at " << scale << " %");
                export_settings settings;
                settings.scale_percent = scale;
                const std::string banded = folder.file(std::string("banded.") + format);
                const std::string plain = folder.file(std::string("plain.") + format);
                std::wstring reason;
                work_progress progress;
                // export_image gets the board and composes it itself, while write_export_file gets
                // the finished pixels. Both take the same settings, so the two files must be equal
                // byte for byte.
                ASSERT_TRUE(export_image(board, from_utf8(banded), settings, &reason, &progress)) << to_utf8(reason);
                ASSERT_TRUE(write_export_file(composed, from_utf8(plain), settings, reason)) << to_utf8(reason);
                EXPECT_EQ(read_bytes(banded), read_bytes(plain));
                EXPECT_EQ(progress.done.load(), progress.total.load());
            }
        }
    }
}

} // namespace
} // namespace quorvel::testing

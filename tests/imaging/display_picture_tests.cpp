// A large JPEG read for display comes at the smallest of libjpeg's DCT scales that still
// covers the size asked for, with the pixels libjpeg's own scaling gives.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imaging/display_picture.h"
#include "imaging/image.h"
#include "support/picture_makers.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;

// Rows run from the top without padding, and the top byte of each word is 0. A refused file gives
// zero sides and no words.
struct plain_jpeg {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> words;
};

// libjpeg requires that error_exit does not return, and its default ends the process. This one
// jumps back to the setjmp in libjpeg_decode, whose buffer it finds through client_data.
void jump_out(j_common_ptr cinfo)
{
    std::longjmp(*static_cast<std::jmp_buf*>(cinfo->client_data), 1);
}

// Decoded through libjpeg here, at 1/denominator, with the settings pictures are read with
// (the fast integer transform, plain upsampling), in the order of the words.
plain_jpeg libjpeg_decode(const std::string& bytes, unsigned denominator)
{
    plain_jpeg out;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump;
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = jump_out;
    cinfo.client_data = &jump;
    // Set before the decompressor is created, so an error at any later step lands here. The zeroed
    // cinfo lets destroy run even if creation failed. A fresh result is returned because locals
    // changed after setjmp may be indeterminate after the jump.
    if (setjmp(jump)) {
        jpeg_destroy_decompress(&cinfo);
        ADD_FAILURE() << "libjpeg refused the file";
        return plain_jpeg();
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // These settings must come after the header is read, which fills in defaults, and before
    // decompression starts, which fixes the output size.
    cinfo.scale_num = 1;
    cinfo.scale_denom = denominator;
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    // Blue, green, red and a filler byte per pixel, which a little-endian machine reads as
    // 0x--RRGGBB.
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    // The scaled size is known from here on. libjpeg rounds it up: 803 x 611 at 1/8 gives 101 x
    // 77.
    out.width = std::int32_t(cinfo.output_width);
    out.height = std::int32_t(cinfo.output_height);
    out.words.resize(std::size_t(out.width) * std::size_t(out.height));
    // Each read moves output_scanline on, so the row's address is worked out afresh from it. All
    // rows must be read before jpeg_finish_decompress, which treats a missing row as an error.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.words.data() + std::size_t(cinfo.output_scanline) * out.width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // The filler byte has no promised value, so it is cleared before words are compared.
    for (std::uint32_t& word : out.words)
        word &= 0x00FFFFFFu;
    return out;
}

std::vector<std::uint32_t> words_of(const image& picture)
{
    return std::vector<std::uint32_t>(picture.words(),
                                      picture.words() + std::size_t(picture.width()) * picture.height());
}

TEST(display_picture, a_large_jpeg_comes_at_the_smallest_scale_that_covers_the_size_asked)
{
    temp_folder folder;
    testing::jpeg_recipe recipe;
    recipe.width = 803;  // sides no scale divides evenly
    recipe.height = 611;
    const std::string bytes = testing::jpeg_bytes(recipe);
    testing::write_bytes(folder.file("large.jpg"), bytes);
    struct scale_case {
        std::int32_t cover_width, cover_height;
        unsigned denominator;  // 1: whole
    };
    // The sides are 101 x 77 at 1/8, 201 x 153 at 1/4 and 402 x 306 at 1/2. Asking for 101 x 77
    // therefore still takes 1/8, while a width of 102 needs 1/4 even with a height of just 60. A
    // width of 403 is beyond 1/2, and asking for 0 x 0 or more than the picture has gives the
    // whole.
    const scale_case cases[] = {
        {100, 76, 8}, {101, 77, 8}, {102, 60, 4}, {200, 153, 4}, {202, 100, 2}, {402, 306, 2},
        {403, 10, 1}, {803, 611, 1}, {2000, 2000, 1}, {0, 0, 1},
    };
    for (const scale_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cover_width) + " x " + std::to_string(c.cover_height));
        std::wstring log_entry;
        // The callback is handed the whole picture's sides and answers with the size to cover.
        // This one ignores them and returns the case's own.
        const display_picture shown = read_for_display(
            folder.wfile("large.jpg"), [&c](const picture_sides&) { return picture_sides{c.cover_width, c.cover_height}; },
            log_entry);
        ASSERT_FALSE(shown.picture.empty());
        EXPECT_EQ(shown.whole.width, 803);
        EXPECT_EQ(shown.whole.height, 611);
        // `whole` keeps the full sides at every scale, and reduced() must tell a scaled picture
        // from a whole one.
        EXPECT_EQ(shown.reduced(), c.denominator > 1);
        const plain_jpeg expected = libjpeg_decode(bytes, c.denominator);
        EXPECT_EQ(shown.picture.width(), expected.width);
        EXPECT_EQ(shown.picture.height(), expected.height);
        EXPECT_EQ(words_of(shown.picture), expected.words);
        if (c.denominator == 1) {
            // Whole, it is the picture loading gives, the very words.
            image loaded;
            ASSERT_TRUE(loaded.load(folder.wfile("large.jpg")));
            // Equal pixels would not be enough here: both pictures must use the same storage.
            EXPECT_TRUE(loaded.shares_words_with(shown.picture));
        }
    }
}

TEST(display_picture, a_turned_jpeg_covers_in_the_sides_it_shows_and_failures_are_told_as_loading_tells_them)
{
    temp_folder folder;
    testing::jpeg_recipe recipe;
    recipe.width = 640;
    recipe.height = 160;
    testing::exif_recipe turned;
    turned.orientation = 6;  // a quarter turn: shown 160 wide and 640 high
    testing::write_bytes(folder.file("turned.jpg"), testing::with_exif(testing::jpeg_bytes(recipe), turned));
    std::wstring log_entry;
    // Filled by the callback, to show that it sees the sides after the turn, 160 x 640, and not
    // the stored 640 x 160.
    picture_sides asked_for;
    const display_picture shown = read_for_display(
        folder.wfile("turned.jpg"),
        [&asked_for](const picture_sides& whole) {
            asked_for = whole;
            return picture_sides{40, 160};
        },
        log_entry);
    EXPECT_EQ(asked_for.width, 160);
    EXPECT_EQ(asked_for.height, 640);
    EXPECT_EQ(shown.whole.width, 160);
    EXPECT_EQ(shown.whole.height, 640);
    // 40 x 160 is exactly a quarter of the turned sides; 1/8 would give 20 x 80, too small.
    // Covering 40 x 160 with the unturned sides would have picked another scale.
    EXPECT_EQ(shown.picture.width(), 40);
    EXPECT_EQ(shown.picture.height(), 160);

    // Forty bytes cannot hold the whole picture, so the read must fail, leaving an empty picture
    // and the message in log_entry.
    testing::write_bytes(folder.file("cut.jpg"), testing::jpeg_bytes(recipe).substr(0, 40));
    const display_picture cut =
        read_for_display(folder.wfile("cut.jpg"), [](const picture_sides&) { return picture_sides{40, 40}; }, log_entry);
    EXPECT_TRUE(cut.picture.empty());
    EXPECT_EQ(log_entry, L"Unable to load image: " + folder.wfile("cut.jpg"));
}

} // namespace
} // namespace quorvel

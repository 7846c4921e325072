/*
 * Checks image from outside: pictures are written to a temporary folder, loaded, and compared word
 * by word with the colours they were made from. The files come either from byte-level builders,
 * which fix the row order and header fields exactly, or from FreeImage, which handles compression
 * and unusual pixel types. Both kinds draw on the same colour formula or word list, with the top
 * row first, so one expected list can serve several formats. Saving is checked by loading the
 * result again. Failures are checked through the last entry of the shared error log, which is read
 * right after the failing call.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "imaging/image.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::temp_folder;
using testing::write_bytes;

using image_test = ::testing::Test;

// Alpha is the top byte and blue the lowest: word(0, 200, 40, 40) is 0x00C82828. Arguments must
// lie in 0 to 255, or they spill into the channel above.
std::uint32_t word(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// A distinct colour for every pixel of a small picture, alpha 0.
std::uint32_t colour_at(int x, int y)
{
    // Stays within a byte for x up to 6 and y up to 3; x = 7 would already give a red of 290.
    // Pixel (2, 1) is red 90, green 80, blue 51.
    return word(0, 40 * x + 10, 60 * y + 20, 7 * (x + y) + 30);
}

// Low byte first, as BMP, Targa and the little-endian Exif block below need it.
void put_u16(std::string& bytes, std::uint32_t v)
{
    bytes += char(v & 0xFF);
    bytes += char((v >> 8) & 0xFF);
}

void put_u32(std::string& bytes, std::uint32_t v)
{
    put_u16(bytes, v & 0xFFFF);
    put_u16(bytes, v >> 16);
}

// A 24-bit BMP written byte by byte: rows are stored bottom row first.
std::string bmp_file(int w, int h, bool with_pixels = true)
{
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels are 9 bytes and take 12.
    const int row = (3 * w + 3) / 4 * 4;
    std::string bytes = "BM";
    // Computed in 64 bits because 40000 x 40000 pixels come to 4,800,000,000 bytes, too many for
    // an int; the field then keeps the low 32 bits.
    put_u32(bytes, std::uint32_t(54 + std::int64_t(row) * h));
    put_u32(bytes, 0);
    put_u32(bytes, 54);
    put_u32(bytes, 40);
    put_u32(bytes, std::uint32_t(w));
    put_u32(bytes, std::uint32_t(h));
    put_u16(bytes, 1);
    put_u16(bytes, 24);
    // No compression, then image size, two resolutions and two colour counts, all left at 0.
    for (int i = 0; i < 6; ++i)
        put_u32(bytes, 0);
    // The header still claims the full size, which lets a test declare a huge picture in 54 bytes.
    if (!with_pixels)
        return bytes;
    // A positive height means bottom row first, so the loop counts down while colour_at still
    // takes y from the top.
    for (int y = h - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour_at(x, y);
            line += char(c & 0xFF);
            line += char((c >> 8) & 0xFF);
            line += char((c >> 16) & 0xFF);
        }
        line.resize(std::size_t(row), '\0');
        bytes += line;
    }
    return bytes;
}

// An uncompressed 24-bit Targa; the descriptor says whether row 0 is stored first.
std::string tga_file(int w, int h, bool top_first)
{
    // No identification text, no colour map, type 2 for uncompressed colour, then five zero bytes
    // where a colour map would be described.
    std::string bytes;
    bytes += char(0);
    bytes += char(0);
    bytes += char(2);
    bytes += std::string(5, '\0');
    put_u16(bytes, 0);
    put_u16(bytes, 0);
    put_u16(bytes, std::uint32_t(w));
    put_u16(bytes, std::uint32_t(h));
    bytes += char(24);
    // Bit 5 of the descriptor set means that the top row is stored first.
    bytes += char(top_first ? 0x20 : 0x00);
    for (int i = 0; i < h; ++i) {
        // The picture row that belongs at stored position i. With 2 rows stored bottom first, i =
        // 0 takes y = 1. Unlike in BMP, rows are not padded.
        const int y = top_first ? i : h - 1 - i;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour_at(x, y);
            bytes += char(c & 0xFF);
            bytes += char((c >> 8) & 0xFF);
            bytes += char((c >> 16) & 0xFF);
        }
    }
    return bytes;
}

// Writes words (row 0 on top) through the library itself, at 24 or 32 bits.
bool save_with_library(const std::string& path, FREE_IMAGE_FORMAT format, int w, int h, int bpp,
                       const std::vector<std::uint32_t>& words, int flags = 0)
{
    // The masks matter for 16-bit pictures; at 24 and 32 bits the byte positions used below
    // decide.
    FIBITMAP* dib = FreeImage_Allocate(w, h, bpp, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    for (int y = 0; y < h; ++y) {
        // FreeImage numbers scan lines from the bottom, hence the turned row index.
        BYTE* line = FreeImage_GetScanLine(dib, h - 1 - y);
        for (int x = 0; x < w; ++x, line += bpp / 8) {
            const std::uint32_t c = words[std::size_t(x + y * w)];
            // The FI_RGBA constants are byte positions that depend on the platform's colour order,
            // so the bytes are placed by name.
            line[FI_RGBA_BLUE] = BYTE(c);
            line[FI_RGBA_GREEN] = BYTE(c >> 8);
            line[FI_RGBA_RED] = BYTE(c >> 16);
            // A 24-bit pixel has no fourth byte; writing one would overwrite the next pixel's
            // first byte or run past the row.
            if (bpp == 32)
                line[FI_RGBA_ALPHA] = BYTE(c >> 24);
        }
    }
    const bool saved = FreeImage_Save(format, dib, path.c_str(), flags);
    FreeImage_Unload(dib);
    return saved;
}

// Row by row from the top, so pixel (x, y) is word x + y * w, the layout the tests expect of
// image.
std::vector<std::uint32_t> picture_words(int w, int h)
{
    std::vector<std::uint32_t> words;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words.push_back(colour_at(x, y));
    return words;
}

void expect_words(const image& picture, const std::vector<std::uint32_t>& expected)
{
    // Stops this helper before the loop could read past a picture smaller than expected. It does
    // not stop the calling test.
    ASSERT_EQ(std::size_t(picture.width()) * std::size_t(picture.height()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(picture.words()[i], expected[i]) << "word " << i;
}

// An empty image has no size and also no pixel pointer, so leftovers of an earlier picture would
// show up here.
void expect_empty(const image& picture)
{
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.height(), 0);
    EXPECT_EQ(picture.words(), nullptr);
    EXPECT_TRUE(picture.empty());
}

// Compares blue, green and red separately and leaves out alpha. JPEG changes colours slightly, so
// its tests cannot ask for equal words.
bool near(std::uint32_t actual, std::uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((actual >> shift) & 0xFF);
        const int e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

TEST_F(image_test, create_refuses_empty_sizes_and_fills_with_zero)
{
    image picture;
    // Starts from a real picture, so the first refusal also has to throw away what was there.
    ASSERT_TRUE(picture.create(4, 4));
    // 32768 x 32768 is 2^30 words, or 4 GiB; the other sizes have a side that is zero or negative.
    struct { int w, h; } refused[] = {{0, 10}, {10, 0}, {-1, 5}, {5, -3}, {32768, 32768}};
    for (auto r : refused) {
        EXPECT_FALSE(picture.create(r.w, r.h)) << r.w << " x " << r.h;
        expect_empty(picture);
    }
    // A refused size must not spoil the object: it can be created again, and its words start at 0.
    ASSERT_TRUE(picture.create(3, 2));
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);
    expect_words(picture, std::vector<std::uint32_t>(6, 0));
    EXPECT_FALSE(picture.has_alpha());
}

TEST_F(image_test, lossless_formats_give_the_top_row_first)
{
    temp_folder folder;
    // Width and height differ and every pixel has its own colour, so flipped, mirrored or
    // transposed rows all show. Three pixels also force padding in the BMP rows.
    const int w = 3, h = 2;
    struct { const char* name; std::string bytes; } files[] = {
        {"bottom_up.bmp", bmp_file(w, h)},
        {"top_first.tga", tga_file(w, h, true)},
        {"bottom_first.tga", tga_file(w, h, false)},
    };
    for (const auto& f : files)
        write_bytes(folder.file(f.name), f.bytes);
    ASSERT_TRUE(save_with_library(folder.file("library.png"), FIF_PNG, w, h, 24, picture_words(w, h)));

    for (const char* name : {"bottom_up.bmp", "top_first.tga", "bottom_first.tga", "library.png"}) {
        SCOPED_TRACE(name);
        image picture;
        ASSERT_TRUE(picture.load(folder.wfile(name)));
        ASSERT_EQ(picture.width(), w);
        ASSERT_EQ(picture.height(), h);
        EXPECT_FALSE(picture.has_alpha());
        expect_words(picture, picture_words(w, h));
        EXPECT_EQ(picture.words()[0], colour_at(0, 0));
        // The first word of the last row, 3 in this case; it would hold the top row's colour if
        // the picture came out upside down.
        EXPECT_EQ(picture.words()[w * (h - 1)], colour_at(0, h - 1));
    }
}

TEST_F(image_test, jpeg_loads_with_its_colours_and_zero_alpha)
{
    temp_folder folder;
    const int w = 16, h = 16;
    std::vector<std::uint32_t> words(w * h);
    // Red above and blue below, so a flipped picture swaps the two colours. The pixels checked
    // below lie in the outermost rows, away from the edge between the halves, where compression
    // blurs most.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words[std::size_t(x + y * w)] = y < 8 ? word(0, 200, 40, 40) : word(0, 40, 40, 200);
    ASSERT_TRUE(save_with_library(folder.file("a.jpg"), FIF_JPEG, w, h, 24, words, JPEG_QUALITYSUPERB));

    image picture;
    ASSERT_TRUE(picture.load(folder.wfile("a.jpg")));
    ASSERT_EQ(picture.width(), w);
    ASSERT_EQ(picture.height(), h);
    EXPECT_TRUE(near(picture.words()[0], word(0, 200, 40, 40), 12)) << std::hex << picture.words()[0];
    EXPECT_TRUE(near(picture.words()[w * (h - 1)], word(0, 40, 40, 200), 12)) << std::hex << picture.words()[w * (h - 1)];
    // JPEG stores no alpha, and the top byte must then be 0, not 255.
    for (int i = 0; i < w * h; ++i)
        ASSERT_EQ(picture.words()[i] >> 24, 0u) << i;
}

// Inserts an Exif block holding only an orientation tag right after the JPEG start marker.
std::string with_orientation(const std::string& jpeg, int orientation)
{
    // "II" announces little-endian numbers and '*' followed by a zero is the TIFF mark 42. The
    // directory then starts at offset 8, straight after this header.
    std::string tiff = "II*";
    tiff += char(0);
    put_u32(tiff, 8);
    put_u16(tiff, 1);          // one entry
    put_u16(tiff, 0x0112);     // Orientation
    put_u16(tiff, 3);          // SHORT
    put_u32(tiff, 1);
    put_u16(tiff, std::uint32_t(orientation));
    // A value field is 4 bytes wide and a SHORT fills the first two, so the rest is padded.
    put_u16(tiff, 0);
    put_u32(tiff, 0);          // no next directory
    // The length is given because the two zero bytes after "Exif" are part of the text.
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    std::string segment = "\xFF\xE1";
    // A JPEG segment's length includes its own two bytes and is stored high byte first: 6 bytes of
    // mark and 26 of TIFF make 34.
    const std::size_t length = payload.size() + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    // The first two bytes are the start marker, which must stay in front.
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

TEST_F(image_test, jpeg_orientation_is_applied)
{
    temp_folder folder;
    const int w = 32, h = 16;
    std::vector<std::uint32_t> words(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words[std::size_t(x + y * w)] = x < 16 ? word(0, 220, 30, 30) : word(0, 30, 30, 220);
    ASSERT_TRUE(save_with_library(folder.file("plain.jpg"), FIF_JPEG, w, h, 24, words, JPEG_QUALITYSUPERB));
    // Orientation 6: the stored picture is shown turned a quarter clockwise, so its left half
    // (red) ends up on top.
    write_bytes(folder.file("turned.jpg"), with_orientation(testing::read_bytes(folder.file("plain.jpg")), 6));

    image picture;
    ASSERT_TRUE(picture.load(folder.wfile("turned.jpg")));
    // A quarter turn swaps the sides: 32 x 16 becomes 16 wide and 32 high.
    ASSERT_EQ(picture.width(), h);
    ASSERT_EQ(picture.height(), w);
    EXPECT_TRUE(near(picture.words()[0], word(0, 220, 30, 30), 16)) << std::hex << picture.words()[0];
    // Word 16 * 31 = 496 begins the last row, where the stored right half, blue, has to end up.
    EXPECT_TRUE(near(picture.words()[h * (w - 1)], word(0, 30, 30, 220), 16)) << std::hex << picture.words()[h * (w - 1)];
}

TEST_F(image_test, png_with_alpha_keeps_it_per_pixel)
{
    temp_folder folder;
    const int w = 2, h = 2;
    // Alpha runs over both ends and values between. The pixel with alpha 0 keeps its colour, so
    // colours must not be multiplied by alpha or cleared.
    const std::vector<std::uint32_t> words = {
        word(0, 10, 20, 30), word(128, 40, 50, 60), word(255, 70, 80, 90), word(1, 255, 0, 7)};
    ASSERT_TRUE(save_with_library(folder.file("alpha.png"), FIF_PNG, w, h, 32, words));

    image picture;
    ASSERT_TRUE(picture.load(folder.wfile("alpha.png")));
    EXPECT_TRUE(picture.has_alpha());
    expect_words(picture, words);
}

TEST_F(image_test, palette_pictures_load_as_24_bit_colour)
{
    temp_folder folder;
    const int w = 4, h = 2;
    // Three colours, so the remaining palette entries are never used by a pixel.
    const RGBQUAD palette[3] = {{10, 20, 30, 0}, {200, 100, 50, 0}, {1, 2, 3, 0}};  // blue, green, red
    for (auto [name, format, bpp] : {std::tuple{"p8.png", FIF_PNG, 8}, std::tuple{"p4.bmp", FIF_BMP, 4}}) {
        SCOPED_TRACE(name);
        FIBITMAP* dib = FreeImage_Allocate(w, h, bpp);
        RGBQUAD* colours = FreeImage_GetPalette(dib);
        for (int i = 0; i < 3; ++i)
            colours[i] = palette[i];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The index shifts by one from row to row, so the two rows differ and a flip is
                // noticed. As with scan lines, FreeImage counts y from the bottom.
                BYTE index = BYTE((x + y) % 3);
                FreeImage_SetPixelIndex(dib, unsigned(x), unsigned(h - 1 - y), &index);
            }
        ASSERT_TRUE(FreeImage_Save(format, dib, folder.file(name).c_str(), 0));
        FreeImage_Unload(dib);

        image picture;
        ASSERT_TRUE(picture.load(folder.wfile(name)));
        EXPECT_FALSE(picture.has_alpha());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Taken by field name, because the palette stores blue first while word takes red
                // first.
                const RGBQUAD& c = palette[(x + y) % 3];
                EXPECT_EQ(picture.words()[x + y * w], word(0, c.rgbRed, c.rgbGreen, c.rgbBlue)) << x << "," << y;
            }
    }
}

TEST_F(image_test, sixteen_bits_per_channel_become_ordinary_colour)
{
    temp_folder folder;
    FIBITMAP* dib = FreeImage_AllocateT(FIT_RGBA16, 2, 1);
    FIRGBA16* line = reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(dib, 0));
    // Fields run red, green, blue, alpha. The blue of 0x00FF in the second pixel separates two
    // ways of reducing it: its high byte is 0, while rounding would give 1.
    line[0] = {0xFFFF, 0x8000, 0x0100, 0xFFFF};
    line[1] = {0x1234, 0xABCD, 0x00FF, 0x4000};
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, dib, folder.file("deep.png").c_str(), 0));
    FreeImage_Unload(dib);

    image picture;
    ASSERT_TRUE(picture.load(folder.wfile("deep.png")));
    EXPECT_TRUE(picture.has_alpha());
    // Each 16-bit sample keeps its high byte.
    expect_words(picture, {word(0xFF, 0xFF, 0x80, 0x01), word(0x40, 0x12, 0xAB, 0x00)});
}

TEST_F(image_test, failures_are_logged_and_leave_the_image_empty)
{
    temp_folder folder;
    write_bytes(folder.file("good.bmp"), bmp_file(3, 2));
    write_bytes(folder.file("noise.png"), "this is not a picture at all");
    // These are valid BMP bytes, so the extension alone must cause the refusal; the same holds for
    // the file without one.
    write_bytes(folder.file("notes.txt"), bmp_file(3, 2));
    // 20 bytes end inside the info header, before the picture's size is complete.
    write_bytes(folder.file("short.bmp"), bmp_file(3, 2).substr(0, 20));
    const std::wstring no_dot = folder.wfile("picture");
    write_bytes(folder.file("picture"), bmp_file(3, 2));

    // A name without a known picture extension is reported as a wrong format; a file that is
    // absent or cannot be decoded is reported as a failed load.
    struct { std::wstring path; const wchar_t* message; } cases[] = {
        {folder.wfile("notes.txt"), L"Invalid image format: "},
        {no_dot, L"Invalid image format: "},
        {folder.wfile("missing.png"), L"Unable to load image: "},
        {folder.wfile("noise.png"), L"Unable to load image: "},
        {folder.wfile("short.bmp"), L"Unable to load image: "},
    };
    for (const auto& c : cases) {
        image picture;
        // Loading a good picture first proves that the failure empties the image, since a new one
        // would be empty anyway.
        ASSERT_TRUE(picture.load(folder.wfile("good.bmp")));
        EXPECT_FALSE(picture.load(c.path));
        EXPECT_EQ(error_log::instance().last(), c.message + c.path);
        expect_empty(picture);
    }
}

TEST_F(image_test, huge_picture_is_refused_from_its_header)
{
    temp_folder folder;
    // Headers only: decoding either would need 2^30 words or more.
    write_bytes(folder.file("huge.bmp"), bmp_file(40000, 40000, false));
    // Exactly 2^30 words, the same size that create refuses, so this pins the limit itself and the
    // larger file a size well past it.
    write_bytes(folder.file("edge.bmp"), bmp_file(32768, 32768, false));
    for (const char* name : {"huge.bmp", "edge.bmp"}) {
        image picture;
        EXPECT_FALSE(picture.load(folder.wfile(name))) << name;
        EXPECT_EQ(error_log::instance().last(), L"Unable to load image: " + folder.wfile(name));
        expect_empty(picture);
    }
}

TEST_F(image_test, blanks_around_the_path_and_mixed_case_extension)
{
    temp_folder folder;
    ASSERT_TRUE(save_with_library(folder.file("Photo.Png"), FIF_PNG, 3, 2, 24, picture_words(3, 2)));
    image picture;
    // The blanks must be cut off before the file is opened, and the extension compared without
    // regard to case, while the name itself keeps its capitals.
    ASSERT_TRUE(picture.load(L"  " + folder.wfile("Photo.Png") + L"  "));
    expect_words(picture, picture_words(3, 2));
}

TEST_F(image_test, created_image_saves_as_24_bit_without_alpha)
{
    temp_folder folder;
    image picture;
    ASSERT_TRUE(picture.create(2, 2));
    // Three of the four words have a non-zero top byte, yet an image made by create counts as
    // having no alpha, so these bytes must not reach the file.
    const std::vector<std::uint32_t> words = {
        word(0x80, 1, 2, 3), word(0xFF, 250, 128, 0), word(0, 9, 99, 199), word(0x11, 0, 0, 255)};
    std::copy(words.begin(), words.end(), picture.mutable_words());

    for (const char* name : {"out.png", "out.bmp", "out.tga"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(picture.save(folder.wfile(name)));
        // Opened with FreeImage directly, because loading through image would not show how many
        // bits the file really stores.
        FIBITMAP* written = FreeImage_Load(FreeImage_GetFileType(folder.file(name).c_str(), 0), folder.file(name).c_str(), 0);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(FreeImage_GetBPP(written), 24u);
        FreeImage_Unload(written);

        image back;
        ASSERT_TRUE(back.load(folder.wfile(name)));
        std::vector<std::uint32_t> opaque_free;
        // What should come back: the same colours with the top byte cleared.
        for (std::uint32_t w : words)
            opaque_free.push_back(w & 0x00FFFFFFu);
        expect_words(back, opaque_free);
    }
}

TEST_F(image_test, loaded_32_bit_picture_saves_its_alpha_and_also_as_jpeg)
{
    temp_folder folder;
    const std::vector<std::uint32_t> words = {word(10, 1, 2, 3), word(200, 4, 5, 6)};
    ASSERT_TRUE(save_with_library(folder.file("in.png"), FIF_PNG, 2, 1, 32, words));
    image picture;
    ASSERT_TRUE(picture.load(folder.wfile("in.png")));
    // Alpha belongs to the picture since it was loaded from 32 bits, and a changed alpha must be
    // saved as well as a changed colour.
    picture.mutable_words()[1] = word(77, 40, 50, 60);
    ASSERT_TRUE(picture.save(folder.wfile("out.png")));
    image back;
    ASSERT_TRUE(back.load(folder.wfile("out.png")));
    expect_words(back, {words[0], word(77, 40, 50, 60)});

    // JPEG cannot hold alpha; the picture is still written, as colour only.
    ASSERT_TRUE(picture.save(folder.wfile("out.jpg")));
    // Loads over the earlier picture in the same object. Sizes alone are compared, since JPEG does
    // not keep exact colours.
    ASSERT_TRUE(back.load(folder.wfile("out.jpg")));
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.height(), 1);
}

TEST_F(image_test, save_failures_are_logged)
{
    temp_folder folder;
    image picture;
    ASSERT_TRUE(picture.create(2, 2));
    picture.mutable_words()[0] = word(0, 1, 2, 3);

    // The picture itself could be saved, so the extension alone is the reason, and the log uses
    // the same words as for loading.
    EXPECT_FALSE(picture.save(folder.wfile("out.gif")));
    EXPECT_EQ(error_log::instance().last(), L"Invalid image format: " + folder.wfile("out.gif"));

    // The extension is accepted here and the write fails because the folders do not exist, which
    // gives the other message.
    const std::wstring unwritable = folder.wfile("no/such/folder/out.png");
    EXPECT_FALSE(picture.save(unwritable));
    EXPECT_EQ(error_log::instance().last(), L"Unable to save image: " + unwritable);

    // Never created or loaded, so there are no pixels to write, and this too must be logged.
    image empty;
    EXPECT_FALSE(empty.save(folder.wfile("empty.png")));
    EXPECT_EQ(error_log::instance().last(), L"Unable to save image: " + folder.wfile("empty.png"));
}

} // namespace
} // namespace quorvel

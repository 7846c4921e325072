#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "imaging/picture_format.h"
#include "imaging/picture_writer.h"
#include "support/test_support.h"

namespace quorvel {
namespace {

using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

using picture_writer_test = ::testing::Test;

// Bytes kept in memory; fails from the `fail_at`-th byte on, as a full disk would.
class memory_sink : public byte_sink {
public:
    explicit memory_sink(std::size_t fail_at = SIZE_MAX) : fail_at_(fail_at) {}
    std::string bytes;
    int calls_after_failure = 0;

protected:
    bool put(const void* data, std::size_t size, std::string& reason) override
    {
        if (bytes.size() + size > fail_at_) {
            bytes.append(static_cast<const char*>(data), fail_at_ - bytes.size());
            reason = "No space left on device";
            fail_at_ = bytes.size();
            return false;
        }
        bytes.append(static_cast<const char*>(data), size);
        return true;
    }

private:
    std::size_t fail_at_;
};

// A board-like picture: smooth gradients, hard edges and noise, every alpha byte set so
// that a writer which let alpha through would show it.
std::vector<std::uint32_t> sample_words(std::int32_t width, std::int32_t height, unsigned seed)
{
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    std::srand(seed);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t noise = std::uint32_t(std::rand());
            const std::uint32_t red = x < width / 2 ? std::uint32_t(x * 255 / width) : noise & 0xFF;
            const std::uint32_t green = std::uint32_t(y * 255 / height);
            const std::uint32_t blue = (x + y) % 7 == 0 ? 255 : (noise >> 8) & 0xFF;
            words[std::size_t(y) * width + x] = (noise >> 16 | 1) << 24 | red << 16 | green << 8 | blue;
        }
    return words;
}

struct written_picture {
    std::vector<std::uint32_t> words;
    std::int32_t width;
    std::int32_t height;
    pixel_surface surface() { return pixel_surface{words.data(), width, height}; }
};

// The file's words as the picture loader reads them.
std::vector<std::uint32_t> decode(const temp_folder& folder, const std::string& name, const std::string& bytes,
                                  std::int32_t& width, std::int32_t& height)
{
    write_bytes(folder.file(name), bytes);
    image picture;
    if (!picture.load(folder.wfile(name)))
        return {};
    width = picture.width();
    height = picture.height();
    return std::vector<std::uint32_t>(picture.words(), picture.words() + std::size_t(width) * height);
}

struct format_case {
    picture_format format;
    const char* name;
};

const format_case lossless[] = {
    {picture_format::png, "p.png"},
    {picture_format::targa, "p.tga"},
    {picture_format::bmp, "p.bmp"},
};

// Every pixel comes back as it was, its alpha too when kept (and 0 when not, as the loader
// gives for pictures without alpha), at sizes that test the BMP padding, the one-pixel
// picture, rows wider than the writers' buffers, and a PNG of several strips compressed apart
// in more than one batch.
TEST_F(picture_writer_test, lossless_formats_give_back_every_pixel)
{
    const std::int32_t sizes[][2] = {{1, 1}, {5, 3}, {37, 23}, {2051, 9}, {301, 4000}};
    temp_folder folder;
    for (const bool alpha : {false, true})
        for (const format_case& c : lossless)
            for (const auto& size : sizes) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size[0]) + "x" + std::to_string(size[1])
                             + (alpha ? " with alpha" : ""));
                written_picture picture{sample_words(size[0], size[1], unsigned(size[0])), size[0], size[1]};
                surface_rows rows(picture.surface());
                memory_sink sink;
                std::string reason;
                ASSERT_TRUE(write_picture(c.format, rows, sink, write_options{90, alpha}, reason)) << reason;
                EXPECT_EQ(reason, "");
                std::int32_t width = 0, height = 0;
                const std::vector<std::uint32_t> decoded = decode(folder, c.name, sink.bytes, width, height);
                ASSERT_EQ(width, size[0]);
                ASSERT_EQ(height, size[1]);
                const std::uint32_t kept = alpha ? 0xFFFFFFFFu : 0xFFFFFFu;
                std::size_t differing = 0;
                for (std::size_t i = 0; i < decoded.size(); ++i)
                    differing += decoded[i] != (picture.words[i] & kept);
                EXPECT_EQ(differing, 0u);
            }
}

// Targa and BMP files keep the layout they always had: the headers worked out by hand.
TEST_F(picture_writer_test, targa_and_bmp_headers)
{
    written_picture picture{{0xFF010203u, 0x00040506u, 0x12070809u, 0xFF0A0B0Cu, 0x000D0E0Fu, 0x00101112u}, 3, 2};
    std::string reason;

    surface_rows targa_rows(picture.surface());
    memory_sink targa;
    ASSERT_TRUE(write_targa(targa_rows, targa, false, reason));
    const std::string targa_expected = std::string("\0\0\2\0\0\0\0\0\0\0\0\0\3\0\2\0\x18\0", 18)
        + "\x0c\x0b\x0a\x0f\x0e\x0d\x12\x11\x10"  // bottom row first, blue, green, red
        + "\x03\x02\x01\x06\x05\x04\x09\x08\x07" + std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
    EXPECT_EQ(targa.bytes, targa_expected);

    surface_rows bmp_rows(picture.surface());
    memory_sink bmp;
    ASSERT_TRUE(write_bmp(bmp_rows, bmp, false, reason));
    const std::string bmp_expected = std::string("BM\x4e\0\0\0\0\0\0\0\x36\0\0\0", 14)
        + std::string("\x28\0\0\0\3\0\0\0\2\0\0\0\1\0\x18\0\0\0\0\0\0\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0", 40)
        + std::string("\x0c\x0b\x0a\x0f\x0e\x0d\x12\x11\x10\0\0\0", 12)  // rows padded to 12 bytes
        + std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07\0\0\0", 12);
    EXPECT_EQ(bmp.bytes, bmp_expected);

    // With alpha: 32 bits, Targa announcing 8 alpha bits, BMP rows needing no padding.
    surface_rows targa32_rows(picture.surface());
    memory_sink targa32;
    ASSERT_TRUE(write_targa(targa32_rows, targa32, true, reason));
    EXPECT_EQ(targa32.bytes.substr(0, 18), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\3\0\2\0\x20\x08", 18));
    EXPECT_EQ(targa32.bytes.substr(18, 24), std::string("\x0c\x0b\x0a\xff\x0f\x0e\x0d\0\x12\x11\x10\0"
                                                         "\x03\x02\x01\xff\x06\x05\x04\0\x09\x08\x07\x12", 24));
    EXPECT_EQ(targa32.bytes.size(), 18u + 24u + 26u);

    surface_rows bmp32_rows(picture.surface());
    memory_sink bmp32;
    ASSERT_TRUE(write_bmp(bmp32_rows, bmp32, true, reason));
    std::string bmp32_expected = bmp_expected.substr(0, 54);
    bmp32_expected[2] = '\x4e';  // 54 + 2 rows of 12 bytes: the same size as before
    bmp32_expected[28] = 32;
    EXPECT_EQ(bmp32.bytes.substr(0, 54), bmp32_expected);
    EXPECT_EQ(bmp32.bytes.substr(54), targa32.bytes.substr(18, 24));
}

// 24-bit colour (32 with alpha) with 72 dots per inch, as before.
TEST_F(picture_writer_test, png_is_24_bit_colour_or_32_with_alpha)
{
    for (const bool alpha : {false, true}) {
        written_picture picture{sample_words(4, 4, 1), 4, 4};
        surface_rows rows(picture.surface());
        memory_sink sink;
        std::string reason;
        ASSERT_TRUE(write_png(rows, sink, alpha, reason));
        ASSERT_GT(sink.bytes.size(), 33u);
        EXPECT_EQ(sink.bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(sink.bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(sink.bytes[24], 8);               // bits per sample
        EXPECT_EQ(sink.bytes[25], alpha ? 6 : 2);  // colour, with or without alpha
        EXPECT_NE(sink.bytes.find(std::string("pHYs\0\0\x0b\x13\0\0\x0b\x13\1", 13)), std::string::npos);
    }
}

// The mean error of a JPEG shrinks as the quality grows, and the file grows with it.
TEST_F(picture_writer_test, jpeg_follows_its_quality)
{
    const std::int32_t width = 64, height = 48;
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            words[std::size_t(y) * width + x] = std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5) << 8 | 0x60u;
    written_picture picture{words, width, height};
    temp_folder folder;
    double previous_error = 1e9;
    std::size_t previous_size = 0;
    for (const int quality : {10, 50, 90, 100}) {
        SCOPED_TRACE(quality);
        surface_rows rows(picture.surface());
        memory_sink sink;
        std::string reason;
        ASSERT_TRUE(write_picture(picture_format::jpeg, rows, sink, write_options{quality}, reason)) << reason;
        EXPECT_EQ(sink.bytes.substr(0, 2), "\xff\xd8");
        std::int32_t w = 0, h = 0;
        const std::vector<std::uint32_t> decoded = decode(folder, "p.jpg", sink.bytes, w, h);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        double error = 0;
        for (std::size_t i = 0; i < decoded.size(); ++i)
            for (int shift : {0, 8, 16})
                error += std::abs(int((decoded[i] >> shift) & 0xFF) - int((words[i] >> shift) & 0xFF));
        error /= double(decoded.size()) * 3;
        // At 100 the chroma subsampling is most of what is left, and decoders differ there.
        if (quality < 100) {
            EXPECT_LT(error, previous_error);
        }
        EXPECT_LT(error, quality >= 90 ? 2.5 : 20.0);
        EXPECT_GT(sink.bytes.size(), previous_size);
        previous_error = error;
        previous_size = sink.bytes.size();
    }
    for (const int quality : {0, 101}) {
        surface_rows rows(picture.surface());
        memory_sink sink;
        std::string reason;
        EXPECT_FALSE(write_jpeg(rows, sink, quality, reason));
        EXPECT_EQ(sink.bytes, "");
    }
}

// A disk that fills up anywhere in the file: every format ends false with the disk's reason,
// and nothing is written after the failure.
TEST_F(picture_writer_test, a_failed_write_anywhere_ends_the_file_with_its_reason)
{
    written_picture picture{sample_words(300, 200, 7), 300, 200};
    const format_case all[] = {
        {picture_format::png, "png"}, {picture_format::jpeg, "jpeg"},
        {picture_format::targa, "targa"}, {picture_format::bmp, "bmp"},
    };
    for (const format_case& c : all) {
        surface_rows rows(picture.surface());
        memory_sink whole;
        std::string reason;
        ASSERT_TRUE(write_picture(c.format, rows, whole, write_options{}, reason));
        const std::size_t size = whole.bytes.size();
        for (const std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(17), size / 2, size - 26, size - 1}) {
            SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(cut));
            surface_rows again(picture.surface());
            memory_sink sink(cut);
            std::string why;
            EXPECT_FALSE(write_picture(c.format, again, sink, write_options{}, why));
            EXPECT_EQ(why, "No space left on device");
            EXPECT_EQ(sink.bytes, whole.bytes.substr(0, cut));
            EXPECT_TRUE(sink.failed());
        }
    }
}

// Targa sizes are 16-bit: a wider picture is refused before anything is written.
TEST_F(picture_writer_test, sizes_a_format_cannot_hold_are_refused)
{
    std::vector<std::uint32_t> row(70000, 0x123456u);
    written_picture picture{row, 70000, 1};
    surface_rows rows(picture.surface());
    memory_sink sink;
    std::string reason;
    EXPECT_FALSE(write_targa(rows, sink, false, reason));
    EXPECT_EQ(reason, "A Targa picture is at most 65535 pixels wide and high");
    EXPECT_EQ(sink.bytes, "");
}

} // namespace
} // namespace quorvel

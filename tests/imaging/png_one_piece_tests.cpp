// A plain PNG inflated in one piece gives libpng's words, and anything unusual is left to
// libpng, so the outcome (words, alpha, refusal) never depends on which path decoded it.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "imaging/picture_decoder.h"
#include "imaging/png_one_piece.h"
#include "support/picture_makers.h"

namespace quorvel {
namespace {

using bytes = std::string;

void put32(bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift));
}

void put_chunk(bytes& out, const char* type, const bytes& data)
{
    put32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(data.size() + 4))));
}

// A PNG put together chunk by chunk, for files libpng would not write.
struct crafted_png {
    int width = 29, height = 11;
    bool alpha = false;
    std::vector<int> filters = {0, 1, 2, 3, 4};  // row y's filter byte: filters[y % size]
    int window_bits = 15;
    int missing_rows = 0;     // rows left out of the stream (negative: rows too many)
    bytes after_stream;       // inside the last IDAT, after the zlib stream
    std::size_t chunk_size = 0;  // the stream split into IDAT chunks of this many bytes; 0: one
    bool empty_idat_first = false;
    bool damaged_crc = false;    // the last IDAT's CRC
    bool gamma = false;
    bool transparency = false;
    bool trailing_idat = false;  // one more IDAT chunk of garbage after the stream's chunks
};

bytes stream_of(const crafted_png& s)
{
    const std::size_t channels = s.alpha ? 4 : 3;
    bytes raw;
    for (int y = 0; y < s.height - s.missing_rows; ++y) {
        raw.push_back(char(s.filters[std::size_t(y) % s.filters.size()]));
        for (int x = 0; x < s.width; ++x)
            for (std::size_t c = 0; c < channels; ++c)
                raw.push_back(char(testing::sample_at(x, y, int(c), 8, 7) * 37));
    }
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, s.window_bits, 8, Z_DEFAULT_STRATEGY);
    bytes out(deflateBound(&z, uLong(raw.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out + s.after_stream;
}

bytes png_of(const crafted_png& s)
{
    bytes out("\x89PNG\r\n\x1a\n", 8);
    bytes header;
    put32(header, std::uint32_t(s.width));
    put32(header, std::uint32_t(s.height));
    header += bytes{8, char(s.alpha ? 6 : 2), 0, 0, 0};
    put_chunk(out, "IHDR", header);
    if (s.gamma) {
        bytes gamma;
        put32(gamma, 100000);
        put_chunk(out, "gAMA", gamma);
    }
    if (s.transparency)
        put_chunk(out, "tRNS", bytes{0, 10, 0, 20, 0, 30});
    if (s.empty_idat_first)
        put_chunk(out, "IDAT", "");
    const bytes stream = stream_of(s);
    const std::size_t step = s.chunk_size ? s.chunk_size : stream.size();
    for (std::size_t at = 0; at < stream.size(); at += step)
        put_chunk(out, "IDAT", stream.substr(at, step));
    if (s.damaged_crc)
        out[out.size() - 1] ^= 0x40;
    if (s.trailing_idat)
        put_chunk(out, "IDAT", "garbage");
    put_chunk(out, "IEND", "");
    return out;
}

const std::uint8_t* data_of(const bytes& file)
{
    return reinterpret_cast<const std::uint8_t*>(file.data());
}

decode_result decoded(const bytes& file, bool in_one_piece)
{
    decode_options options;
    options.png_in_one_piece = in_one_piece;
    return decode_picture(picture_format::png, data_of(file), file.size(), options);
}

// Whether the one-piece path takes the file itself (as the PNG decoder would ask it).
bool taken_in_one_piece(const bytes& file, int width, int height, bool alpha)
{
    // The first IDAT follows the chunks before it: IHDR, and gAMA or tRNS in crafted files.
    const std::size_t first = file.find("IDAT") - 4;
    return decoding::decode_png_in_one_piece({data_of(file), file.size(), first, width, height, alpha}) != nullptr;
}

// "" when both paths give the same outcome, else what differs.
std::string difference(const bytes& file)
{
    const decode_result fast = decoded(file, true), plain = decoded(file, false);
    if (fast.reason != plain.reason)
        return "reason \"" + fast.reason + "\" instead of \"" + plain.reason + "\"";
    if (fast.picture.width() != plain.picture.width() || fast.picture.height() != plain.picture.height())
        return "another size";
    if (fast.picture.has_alpha() != plain.picture.has_alpha())
        return "alpha differs";
    const std::size_t count = std::size_t(plain.picture.width()) * std::size_t(plain.picture.height());
    if (count && std::memcmp(fast.picture.words(), plain.picture.words(), count * 4) != 0)
        return "words differ";
    return "";
}

TEST(png_one_piece, plain_files_libpng_wrote_are_taken_and_give_libpngs_words)
{
    const struct {
        int filters;  // PNG_FILTER_* mask for the writer
        const char* name;
    } filters[] = {{PNG_FILTER_NONE, "none"},   {PNG_FILTER_SUB, "sub"},     {PNG_FILTER_UP, "up"},
                   {PNG_FILTER_AVG, "average"}, {PNG_FILTER_PAETH, "paeth"}, {PNG_ALL_FILTERS, "all"}};
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {2, 3}, {37, 23}, {301, 40}};
    int seed = 1;
    for (const auto& filter : filters)
        for (const auto& size : sizes)
            for (int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA}) {
                testing::png_recipe recipe;
                recipe.width = size.w;
                recipe.height = size.h;
                recipe.colour_type = type;
                recipe.filters = filter.filters;
                recipe.idat_size = 100;  // several IDAT chunks wherever the stream is longer
                recipe.seed = seed++;
                const bytes file = testing::png_bytes(recipe);
                const std::string name = std::string(filter.name) + " " + std::to_string(size.w) + "x"
                                       + std::to_string(size.h) + " type " + std::to_string(type);
                EXPECT_TRUE(taken_in_one_piece(file, size.w, size.h, type == PNG_COLOR_TYPE_RGB_ALPHA)) << name;
                EXPECT_EQ(difference(file), "") << name;
                EXPECT_FALSE(decoded(file, true).picture.empty()) << name;
            }
}

TEST(png_one_piece, anything_unusual_is_left_to_libpng_with_the_same_outcome)
{
    struct change {
        const char* name;
        bool taken;
        void (*apply)(crafted_png&);
    };
    const change cases[] = {
        {"every filter, RGB", true, [](crafted_png&) {}},
        {"every filter, RGBA", true, [](crafted_png& s) { s.alpha = true; }},
        {"split into chunks of 7 bytes", true, [](crafted_png& s) { s.chunk_size = 7; }},
        {"an empty IDAT first", true, [](crafted_png& s) { s.empty_idat_first = true; }},
        {"an unknown filter", false, [](crafted_png& s) { s.filters = {0, 1, 5}; }},
        {"a row missing", false, [](crafted_png& s) { s.missing_rows = 1; }},
        {"a row too many", false, [](crafted_png& s) { s.missing_rows = -1; }},
        {"bytes after the stream", false, [](crafted_png& s) { s.after_stream = "tail"; }},
        {"a damaged CRC", false, [](crafted_png& s) { s.damaged_crc = true; }},
        {"a damaged CRC across chunks", false, [](crafted_png& s) { s.damaged_crc = true; s.chunk_size = 50; }},
        {"a 1 KiB window holding the picture", true, [](crafted_png& s) { s.window_bits = 10; }},
        {"a 1 KiB window smaller than the picture", false, [](crafted_png& s) { s.window_bits = 10; s.width = 60; }},
        {"another IDAT after the stream", false, [](crafted_png& s) { s.trailing_idat = true; }},
    };
    for (const change& c : cases) {
        crafted_png recipe;
        c.apply(recipe);
        const bytes file = png_of(recipe);
        EXPECT_EQ(taken_in_one_piece(file, recipe.width, recipe.height, recipe.alpha), c.taken) << c.name;
        EXPECT_EQ(difference(file), "") << c.name;
        // The stream cut short anywhere: libpng's refusal (or its rows) either way.
        for (std::size_t cut = file.size() - 1; cut > 40; cut -= 9)
            EXPECT_EQ(difference(file.substr(0, cut)), "") << c.name << ", cut at " << cut;
    }
}

TEST(png_one_piece, gamma_and_transparency_chunks_keep_libpngs_transformations)
{
    for (const bool alpha : {false, true})
        for (const int chunk : {0, 1}) {
            crafted_png recipe;
            recipe.alpha = alpha;
            recipe.gamma = chunk == 0;
            recipe.transparency = chunk == 1 && !alpha;
            if (chunk == 1 && alpha)
                continue;
            const bytes file = png_of(recipe);
            EXPECT_EQ(difference(file), "") << "alpha " << alpha << ", chunk " << chunk;
            // Taken in one piece the gamma would be lost: the decoder must not ask.
            const decode_result plain = decoded(file, false);
            const std::unique_ptr<std::uint32_t[]> raw =
                decoding::decode_png_in_one_piece({data_of(file), file.size(), file.find("IDAT") - 4, recipe.width,
                                                   recipe.height, alpha});
            ASSERT_TRUE(raw);
            EXPECT_NE(std::memcmp(raw.get(), plain.picture.words(), std::size_t(recipe.width) * recipe.height * 4), 0);
        }
}

} // namespace
} // namespace quorvel

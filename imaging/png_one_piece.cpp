#include "imaging/png_one_piece.h"

#include <libdeflate.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/decode_support.h"
#include "imaging/thread_kept_buffer.h"

namespace quorvel::decoding {

namespace {

std::uint32_t u32be(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The compressed stream: the data of the IDAT chunks from the first one on, joined when
// there are several. False when a chunk is cut short, too long for libpng or fails its CRC.
bool gather_stream(const plain_png& png, std::vector<std::uint8_t>& joined, const std::uint8_t*& stream,
                   std::size_t& length)
{
    std::size_t at = png.first_idat;
    std::size_t chunks = 0;
    while (at <= png.size && png.size - at >= 12 && std::memcmp(png.file + at + 4, "IDAT", 4) == 0) {
        const std::uint32_t n = u32be(png.file + at);
        if (n > 0x7FFFFFFFu || n > png.size - at - 12)
            return false;
        const std::uint8_t* data = png.file + at + 8;
        if (libdeflate_crc32(0, png.file + at + 4, std::size_t(n) + 4) != u32be(data + n))
            return false;
        if (chunks == 0) {
            stream = data;
            length = n;
        } else {
            if (chunks == 1)
                joined.assign(stream, stream + length);
            joined.insert(joined.end(), data, data + n);
        }
        ++chunks;
        at += 12 + std::size_t(n);
    }
    if (chunks > 1) {
        stream = joined.data();
        length = joined.size();
    }
    return chunks > 0;
}

// A zlib header zlib itself takes (deflate, no dictionary) whose window zlib never finds too
// small: libdeflate does not hold distances to the declared window, zlib does. A window of
// 32 KiB holds every distance; a smaller one (libpng writes them for small pictures) must
// hold the whole picture.
bool ordinary_zlib_header(const std::uint8_t* stream, std::size_t length, std::size_t inflated_bytes)
{
    if (length < 2 || (stream[0] & 0x0F) != 8 || (stream[1] & 0x20) != 0 || (stream[0] * 256u + stream[1]) % 31 != 0)
        return false;
    const unsigned window_bits = (stream[0] >> 4) + 8u;
    return window_bits == 15 || (window_bits < 15 && inflated_bytes <= std::size_t(1) << window_bits);
}

std::uint8_t paeth(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    const int pa = std::abs(int(b) - int(c));
    const int pb = std::abs(int(a) - int(c));
    const int pc = std::abs(int(a) + int(b) - 2 * int(c));
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

#if defined(__x86_64__)
// Whole groups of four RGB pixels into words; returns how many pixels it did. Reads 16 bytes
// for each 12.
__attribute__((target("ssse3"))) std::int32_t rgb_to_words_by_four(const std::uint8_t* in, std::uint32_t* out,
                                                                    std::int32_t width)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    std::int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * std::size_t(x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}
#endif

// Each pixel's filtered bytes as a word of blue, green, red and alpha (0 without). Every
// filter works byte by byte on the same channel of neighbouring pixels, so it can be undone
// on these words as well as on the bytes in the file's order.
void to_words(const std::uint8_t* __restrict in, std::uint32_t* __restrict out, std::int32_t width, bool alpha)
{
    if (alpha) {
        for (std::int32_t x = 0; x < width; ++x, in += 4)
            out[x] = std::uint32_t(in[2]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[0]) << 16
                   | std::uint32_t(in[3]) << 24;
        return;
    }
    std::int32_t x = 0;
#if defined(__x86_64__)
    // Four pixels at a time where the processor can shuffle bytes (nearly every one); the
    // row is followed by enough bytes for the last 16-byte load.
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles)
        x = rgb_to_words_by_four(in, out, width);
    in += 3 * std::size_t(x);
#endif
    for (; x < width; ++x, in += 3)
        out[x] = std::uint32_t(in[2]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[0]) << 16;
}

// The four bytes of two words added each on its own, without carries between them.
std::uint32_t add_bytes(std::uint32_t a, std::uint32_t b)
{
    return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

// A row's filter undone in place: `row` holds its `n` filtered bytes, four a pixel, `above`
// the row before as undone (zeros above the first).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* __restrict above, std::size_t n)
{
    switch (filter) {
    case 0:
        return true;
    case 1: {
        std::uint32_t left = 0;
        for (std::size_t i = 0; i < n; i += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + i, 4);
            left = add_bytes(pixel, left);
            std::memcpy(row + i, &left, 4);
        }
        return true;
    }
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = std::uint8_t(row[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < 4 && i < n; ++i)
            row[i] = std::uint8_t(row[i] + (above[i] >> 1));
        for (std::size_t i = 4; i < n; ++i)
            row[i] = std::uint8_t(row[i] + ((unsigned(row[i - 4]) + unsigned(above[i])) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < 4 && i < n; ++i)
            row[i] = std::uint8_t(row[i] + above[i]);
        for (std::size_t i = 4; i < n; ++i)
            row[i] = std::uint8_t(row[i] + paeth(row[i - 4], above[i], above[i - 4]));
        return true;
    default:
        return false;
    }
}

struct decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~decompressor()
    {
        if (d)
            libdeflate_free_decompressor(d);
    }
};

struct join_tag;

} // namespace

std::unique_ptr<std::uint32_t[]> decode_png_in_one_piece(const plain_png& png)
{
    if (png.width <= 0 || png.height <= 0)
        return nullptr;
    // A stream of several chunks is joined in a buffer the thread keeps for its next picture.
    thread_kept_buffer<std::vector<std::uint8_t>, join_tag> buffer;
    std::vector<std::uint8_t>& joined = buffer.get();
    const std::uint8_t* stream = nullptr;
    std::size_t length = 0;
    const std::size_t w = std::size_t(png.width), h = std::size_t(png.height);
    const std::size_t channels = png.alpha ? 4 : 3;
    const std::size_t row_bytes = 1 + w * channels;
    const std::size_t inflated_bytes = row_bytes * h;
    if (!gather_stream(png, joined, stream, length) || !ordinary_zlib_header(stream, length, inflated_bytes))
        return nullptr;
    // The filtered rows are inflated into the words' own memory, placed so that writing the
    // words of a row never reaches a row not yet read: at the end for RGB, whose filtered rows
    // are shorter than a row of words, at the start for RGBA, whose words run ahead of their
    // row by one byte a row (the words take those bytes at the end).
    const std::size_t held = std::max(w * h * 4, inflated_bytes);
    std::unique_ptr<std::uint32_t[]> words = allocate_word_count((held + 3) / 4, png.size);
    if (!words)
        return nullptr;
    std::uint8_t* inflated = reinterpret_cast<std::uint8_t*>(words.get()) + (held - inflated_bytes);

    decompressor inflater;
    std::size_t read = 0, written = 0;
    if (!inflater.d
        || libdeflate_zlib_decompress_ex(inflater.d, stream, length, inflated, inflated_bytes, &read, &written)
               != LIBDEFLATE_SUCCESS
        || read != length || written != inflated_bytes)
        return nullptr;

    // A row's filtered bytes are copied out before its words overwrite them (and followed by
    // a few spare bytes for whole loads of 16).
    std::vector<std::uint8_t> filtered(row_bytes + 16);
    const std::vector<std::uint8_t> zeros(w * 4, 0);
    for (std::size_t y = 0; y < h; ++y) {
        std::memcpy(filtered.data(), inflated + y * row_bytes, row_bytes);
        std::uint32_t* row = words.get() + y * w;
        to_words(filtered.data() + 1, row, png.width, png.alpha);
        const std::uint8_t* above = y ? reinterpret_cast<const std::uint8_t*>(row - w) : zeros.data();
        if (!unfilter(filtered[0], reinterpret_cast<std::uint8_t*>(row), above, w * 4))
            return nullptr;
    }
    return words;
}

} // namespace quorvel::decoding

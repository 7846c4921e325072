// BMP pictures: every header version, palettes of 1, 4 and 8 bits, 16- and 32-bit bit
// fields, 24 bits, and run-length encoded palettes.
#include <algorithm>
#include <array>
#include <vector>

#include "imaging/decode_support.h"

namespace quorvel::decoding {

namespace {

// The info header follows these 14 bytes, and the position of the pixel data is read from byte 10
// of them.
constexpr std::size_t file_header_size = 14;
// What a run-length picture may take whatever its file's size: 2048 x 2048 pixels.
constexpr std::int64_t run_length_free_bytes = std::int64_t(16) << 20;

// Values of the header's compression field. Any other value fails the `supported` test in
// decode_bmp, so the picture is refused.
enum compression : std::uint32_t { plain = 0, rle8 = 1, rle4 = 2, bit_fields = 3, alpha_bit_fields = 6 };

// One colour channel packed in a pixel: where it lies and how wide it is.
struct channel_field {
    // A channel with no bits is absent, and value() gives 0 for it.
    std::uint32_t shift = 0;
    std::uint32_t bits = 0;

    // Counts the zeros below the lowest set bit, then the unbroken run of ones: 0x07E0 gives shift
    // 5 and 6 bits. An empty mask has to return early, because the search for a set bit would
    // otherwise run past bit 31.
    static channel_field of(std::uint32_t mask)
    {
        channel_field f;
        if (!mask)
            return f;
        while (!((mask >> f.shift) & 1))
            ++f.shift;
        while (f.shift + f.bits < 32 && ((mask >> (f.shift + f.bits)) & 1))
            ++f.bits;
        return f;
    }
    // Scaled to eight bits as the picture library scaled five and six: v * 255 / max, down.
    std::uint32_t value(std::uint32_t pixel) const
    {
        if (!bits)
            return 0;
        // Sixty-four bits are needed because a mask may be 32 bits wide, which makes both the
        // shift and v * 255 too large for 32. A five-bit 16 becomes 16 * 255 / 31 = 131.
        const std::uint64_t max = (std::uint64_t(1) << bits) - 1;
        const std::uint64_t v = (std::uint64_t(pixel) >> shift) & max;
        return bits == 8 ? std::uint32_t(v) : std::uint32_t(v * 255 / max);
    }
};

// What read_header takes from the file; decode_bmp then makes the height positive and settles the
// masks. Sizes are held in 64 bits so that even a height of -2^31 can be negated.
struct bmp_header {
    std::uint32_t header_size = 0;
    std::int64_t width = 0, height = 0;
    std::uint32_t bit_count = 0, compression = 0, colours_used = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    bool has_alpha_mask = false;
    std::uint64_t palette_start = 0;  // where the colour table (or the masks after a 40-byte header) begins
};

// Fills `h` from the info header, or gives a reason and returns false. The first size test covers
// the file header and the header's own size field, the second the whole info header, and each
// later read stays within the header size it was tested for. Whether the sizes and the compression
// make sense is left to decode_bmp.
bool read_header(const std::uint8_t* bytes, std::size_t size, bmp_header& h, std::string& reason)
{
    if (size < file_header_size + 4 || bytes[0] != 'B' || bytes[1] != 'M') {
        reason = "The file is not a BMP picture.";
        return false;
    }
    const std::uint8_t* p = bytes + file_header_size;
    h.header_size = u32le(p);
    const bool known = h.header_size == 12 || h.header_size == 16 || h.header_size == 40 || h.header_size == 52
                    || h.header_size == 56 || h.header_size == 64 || h.header_size == 108 || h.header_size == 124;
    if (!known) {
        reason = "The BMP picture has a header of a kind that cannot be read.";
        return false;
    }
    if (size < file_header_size + h.header_size) {
        reason = "The file is too short for its BMP header.";
        return false;
    }
    // The 12-byte header stores its sizes as unsigned 16-bit numbers, so its height cannot be
    // negative and its rows are bottom first.
    if (h.header_size == 12) {
        h.width = std::int64_t(u16le(p + 4));
        h.height = std::int64_t(u16le(p + 6));
        h.bit_count = u16le(p + 10);
    } else {
        // Read as signed, because a negative height marks a picture stored top row first.
        h.width = std::int32_t(u32le(p + 4));
        h.height = std::int32_t(u32le(p + 8));
        h.bit_count = u16le(p + 14);
        // A 16-byte header ends after the bit count, so compression and colours_used keep their
        // zeros: plain, with a full colour table.
        if (h.header_size >= 40) {
            h.compression = u32le(p + 16);
            h.colours_used = u32le(p + 32);
        }
        // The 64-byte header is longer than 52 but has other fields where these headers keep their
        // masks.
        if (h.header_size >= 52 && h.header_size != 64)
            for (int k = 0; k < 3; ++k)
                h.masks[k] = u32le(p + 40 + 4 * k);
        if (h.header_size >= 56 && h.header_size != 64) {
            h.masks[3] = u32le(p + 52);
            h.has_alpha_mask = true;
        }
    }
    h.palette_start = file_header_size + h.header_size;
    return true;
}

// Pixels in rows of `stride` bytes, as stored without compression.
void plain_rows(const bmp_header& h, const std::uint8_t* data, std::size_t stride, const std::array<std::uint32_t, 256>& palette,
                const channel_field* fields, std::uint32_t* words, bool top_down)
{
    const std::size_t w = std::size_t(h.width);
    const std::size_t rows = std::size_t(h.height);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::uint8_t* in = data + r * stride;
        // Stored rows run from the bottom up unless top_down is set: of three rows, stored row 0
        // lands in output row 2.
        std::uint32_t* out = words + (top_down ? r : rows - 1 - r) * w;
        switch (h.bit_count) {
        case 1:
        case 2:
        case 4:
        case 8: {
            const std::uint32_t bits = h.bit_count;
            const std::uint32_t mask = (1u << bits) - 1;
            for (std::size_t x = 0; x < w; ++x) {
                // The leftmost pixel lies in the highest bits of its byte. With 4 bits, x = 3
                // starts at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, which is its low half.
                const std::size_t bit = x * bits;
                out[x] = palette[(in[bit / 8] >> (8 - bits - bit % 8)) & mask];
            }
            break;
        }
        case 24:
            for (std::size_t x = 0; x < w; ++x, in += 3)
                out[x] = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16;
            break;
        default: {
            const bool sixteen = h.bit_count == 16;
            for (std::size_t x = 0; x < w; ++x) {
                // The fields come in the order red, green, blue, alpha, and are put together as
                // 0xAARRGGBB whatever their places in the file.
                const std::uint32_t v = sixteen ? u16le(in + 2 * x) : u32le(in + 4 * x);
                out[x] = fields[2].value(v) | fields[1].value(v) << 8 | fields[0].value(v) << 16
                       | fields[3].value(v) << 24;
            }
            break;
        }
        }
    }
}

// Run-length palette indexes. Pixels the data never reaches keep index 0.
bool rle_rows(const bmp_header& h, const std::uint8_t* p, const std::uint8_t* end,
              const std::array<std::uint32_t, 256>& palette, std::uint32_t* words, std::string& reason)
{
    const std::size_t w = std::size_t(h.width);
    const std::size_t rows = std::size_t(h.height);
    const bool four = h.compression == rle4;
    std::fill_n(words, w * rows, palette[0]);
    std::size_t x = 0, r = 0;  // r counts stored rows, the bottom one first
    // Drops pixels outside the picture but still moves x on, so a run that is too long is cut at
    // the right edge and does not wrap into the next row. Every pixel the data codes goes through
    // this test, which is why moves may take x and r past the edges unchecked.
    auto put = [&](std::uint32_t index) {
        if (x < w && r < rows)
            words[(rows - 1 - r) * w + x] = palette[index];
        ++x;
    };
    while (r < rows) {
        if (end - p < 2) {
            reason = "The BMP picture's data ends before its last row.";
            return false;
        }
        const std::uint32_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            // A four-bit run alternates between the two halves of its byte, high half first: count
            // 5 with value 0x12 gives 1, 2, 1, 2, 1.
            for (std::uint32_t i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++r;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // move right and up
            if (end - p < 2) {
                reason = "The BMP picture's data ends before its last row.";
                return false;
            }
            // The move is relative to the current position. If it takes r past the last row, the
            // loop ends and the picture counts as complete.
            x += p[0];
            r += p[1];
            p += 2;
        } else {  // `value` pixels stored as they are, padded to a whole 16-bit word
            // Five pixels take 3 bytes at four bits each, padded to 4, or 5 bytes at eight bits
            // each, padded to 6. The padding has to be skipped too, or the next pair would be read
            // from the wrong byte.
            const std::size_t data_bytes = four ? (value + 1) / 2 : value;
            const std::size_t padded = (data_bytes + 1) / 2 * 2;
            if (std::size_t(end - p) < padded) {
                reason = "The BMP picture's data ends before its last row.";
                return false;
            }
            for (std::uint32_t i = 0; i < value; ++i)
                put(four ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
            p += padded;
        }
    }
    return true;
}

} // namespace

// Reads the header, settles the masks and the palette, checks that the pixel data lies in the file
// and that the limits allow the size, and only then allocates and decodes. The steps build on each
// other: the height must be positive before the size checks use it, and the masks must be final
// before they are split into channels.
decode_result decode_bmp(const std::uint8_t* bytes, std::size_t size, const decode_options& options)
{
    bmp_header h;
    std::string reason;
    if (!read_header(bytes, size, h, reason))
        return failure(reason);

    const bool top_down = h.height < 0;
    if (top_down)
        h.height = -h.height;
    const bool palette_kind = h.bit_count == 1 || h.bit_count == 2 || h.bit_count == 4 || h.bit_count == 8;
    const bool rle = h.compression == rle8 || h.compression == rle4;
    const bool fields = h.compression == bit_fields || h.compression == alpha_bit_fields;
    const bool supported = (h.compression == plain && (palette_kind || h.bit_count == 16 || h.bit_count == 24 || h.bit_count == 32))
                        || (h.compression == rle8 && h.bit_count == 8) || (h.compression == rle4 && h.bit_count == 4)
                        || (fields && (h.bit_count == 16 || h.bit_count == 32));
    // Run-length data is decoded from the bottom row up, so it is refused together with a negative
    // height.
    if (!supported || (top_down && rle))
        return failure("The BMP picture is of a kind that cannot be read.");
    if (h.width <= 0 || h.height <= 0)
        return failure("The picture has no pixels.");

    // Bit fields after a 40-byte header come where the colour table would.
    std::uint64_t table = h.palette_start;
    // Longer headers hold their masks inside, where read_header has already found them.
    if (fields && h.header_size == 40) {
        const int count = h.compression == alpha_bit_fields ? 4 : 3;
        if (table + 4 * count > size)
            return failure("The file is too short for its BMP header.");
        for (int k = 0; k < count; ++k)
            h.masks[k] = u32le(bytes + table + 4 * k);
        h.has_alpha_mask = count == 4;
        table += 4 * count;
    }
    // Without bit fields, masks in the header are ignored and the fixed layouts apply: five bits
    // per colour in 16-bit pixels, eight in 32-bit ones.
    if (!fields) {
        h.has_alpha_mask = false;
        if (h.bit_count == 16) {
            h.masks[0] = 0x7C00;
            h.masks[1] = 0x03E0;
            h.masks[2] = 0x001F;
        } else {
            h.masks[0] = 0xFF0000;
            h.masks[1] = 0xFF00;
            h.masks[2] = 0xFF;
        }
    }
    // 32-bit pictures keep their fourth byte as alpha unless a mask says where alpha is.
    const bool alpha = h.bit_count == 32;
    // Takes the bits of the top byte that no colour uses. With the fixed masks above that is
    // 0xFF000000.
    if (alpha && !(h.has_alpha_mask && h.masks[3]))
        h.masks[3] = ~(h.masks[0] | h.masks[1] | h.masks[2]) & 0xFF000000u;
    if (!alpha)
        h.masks[3] = 0;
    channel_field channel[4];
    for (int k = 0; k < 4; ++k)
        channel[k] = channel_field::of(h.masks[k]);

    // All 256 entries start at 0, so a pixel whose index lies beyond a short colour table comes
    // out black and still reads inside the array.
    std::array<std::uint32_t, 256> palette{};
    if (palette_kind) {
        const std::uint64_t most = std::uint64_t(1) << h.bit_count;
        // Zero means a full table, and so does a count that is too large: 2 entries for 1 bit, 16
        // for 4, 256 for 8.
        const std::uint64_t count = h.colours_used && h.colours_used < most ? h.colours_used : most;
        // After a 12-byte header a colour is three bytes; otherwise a fourth byte follows, which
        // is skipped.
        const std::uint64_t entry = h.header_size == 12 ? 3 : 4;
        if (table + count * entry > size)
            return failure("The file is too short for the BMP picture's colour table.");
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint8_t* e = bytes + table + i * entry;
            palette[i] = std::uint32_t(e[0]) | std::uint32_t(e[1]) << 8 | std::uint32_t(e[2]) << 16;
        }
    }

    // read_header has made sure that the file reaches past these four bytes. The test against the
    // size below keeps `available` from wrapping around.
    const std::uint64_t offset = u32le(bytes + 10);
    if (offset >= size)
        return failure("The file holds no pixels where its BMP header says they begin.");
    const std::uint8_t* data = bytes + offset;
    const std::uint64_t available = size - offset;
    // Rows are padded to four bytes: three 24-bit pixels are 72 bits, so (72 + 31) / 32 * 4 = 12
    // bytes.
    const std::uint64_t stride = (std::uint64_t(h.width) * h.bit_count + 31) / 32 * 4;
    if (!rle) {
        // The last row may lack its padding. A 3 x 2 picture at 24 bits needs 12 + 9 = 21 bytes,
        // and (21 - 9) / 12 = 1 covers the one row besides the last.
        const std::uint64_t last_row = (std::uint64_t(h.width) * h.bit_count + 7) / 8;
        // Divided rather than multiplied: the declared sizes may be anything up to 2^31.
        const bool fits = available >= last_row && (available - last_row) / stride >= std::uint64_t(h.height - 1);
        if (!fits)
            return failure("The file is too short for the " + std::to_string(h.width) + " x "
                           + std::to_string(h.height) + " pixels its BMP header declares.");
    }

    if (!size_allowed(h.width, h.height, size, rle, options.limits, reason))
        return failure(reason);
    // A run codes at most 255 pixels in two bytes, 510 decoded bytes per byte; past the ratio,
    // most of a picture would be pixels that jumps (end of line or bitmap, moves) leave as
    // colour 0, which a few bytes can claim by the megapixel. Such pictures keep only a
    // small allowance.
    if (rle) {
        // Works on a copy and can only lower the allowance, so a caller's stricter limit still
        // holds.
        decode_limits run_limits = options.limits;
        run_limits.free_bytes = std::min<std::int64_t>(run_limits.free_bytes, run_length_free_bytes);
        if (!size_allowed(h.width, h.height, size, rle, run_limits, reason))
            return failure(reason);
    }
    const std::int32_t w = std::int32_t(h.width), height = std::int32_t(h.height);
    std::unique_ptr<std::uint32_t[]> words = allocate_words(w, height, size);
    if (!words)
        return failure(out_of_memory);
    // How many bytes the runs take is not known beforehand, so rle_rows gets the end of the file
    // as its bound and checks it as it goes. Plain rows were measured above and are read without
    // further tests.
    if (rle) {
        if (!rle_rows(h, data, bytes + size, palette, words.get(), reason))
            return failure(reason);
    } else {
        plain_rows(h, data, std::size_t(stride), palette, channel, words.get(), top_down);
    }
    // Only 32-bit pictures are reported as having alpha; in the others the top byte of each word
    // is 0.
    return success(std::move(words), w, height, alpha);
}

} // namespace quorvel::decoding

// Targa pictures: true colour, grey and colour-mapped, stored plainly or run-length
// encoded, rows from the bottom or the top.
#include <array>

#include "imaging/decode_support.h"

namespace quorvel::decoding {

namespace {

constexpr std::size_t header_size = 18;

// Five bits to eight as the picture library scaled them: v * 255 / 31, rounded down.
std::uint32_t five_to_eight(std::uint32_t v)
{
    return v * 255 / 31;
}

// Red sits in bits 10 to 14, green in 5 to 9, blue in 0 to 4; the top bit is dropped. 0x7C00
// becomes 0xFF0000.
std::uint32_t from_sixteen(std::uint32_t v)
{
    return five_to_eight(v >> 10 & 0x1F) << 16 | five_to_eight(v >> 5 & 0x1F) << 8 | five_to_eight(v & 0x1F);
}

struct targa_header {
    std::uint32_t id_length, map_type, image_type, map_first, map_length, map_depth;
    std::int32_t width, height;
    std::uint32_t depth, descriptor;
};

// Reads up to p[17], so the caller must have checked for header_size bytes. Bytes 8 to 11 are not
// read.
targa_header read_header(const std::uint8_t* p)
{
    targa_header h{};
    h.id_length = p[0];
    h.map_type = p[1];
    h.image_type = p[2];
    h.map_first = u16le(p + 3);
    h.map_length = u16le(p + 5);
    h.map_depth = p[7];
    h.width = std::int32_t(u16le(p + 12));
    h.height = std::int32_t(u16le(p + 14));
    h.depth = p[16];
    h.descriptor = p[17];
    return h;
}

// How one stored pixel becomes a word.
class pixel_reader {
public:
    // For a colour-mapped picture the whole map must lie inside the file, because nothing here
    // checks its end. Entries are stored at the index the pixels use; those past 255 are dropped,
    // as a pixel index is one byte. With map_first 250 and map_length 10, only six are kept.
    pixel_reader(const targa_header& h, const std::uint8_t* map) : header_(h), kind_(h.image_type & 7)
    {
        // Rounded up, so 15-bit pixels take two bytes.
        bytes_ = (h.depth + 7) / 8;
        if (kind_ == 1) {
            const std::uint32_t entry_bytes = (h.map_depth + 7) / 8;
            for (std::uint32_t i = 0; i < h.map_length && h.map_first + i < palette_.size(); ++i)
                palette_[h.map_first + i] = entry(map + i * entry_bytes, h.map_depth);
        }
    }

    std::uint32_t bytes() const { return bytes_; }

    std::uint32_t word(const std::uint8_t* p) const
    {
        // An index the map does not cover finds the zero the palette was filled with, which is
        // black.
        if (kind_ == 1)
            return palette_[p[0]];
        // The grey byte is copied into all three colours: 0x80 gives 0x808080.
        if (kind_ == 3)
            return std::uint32_t(p[0]) * 0x010101u;
        return entry(p, header_.depth);
    }

private:
    static std::uint32_t entry(const std::uint8_t* p, std::uint32_t depth)
    {
        // The depth checks in decode_targa let only 32 reach the default case, where the fourth
        // byte lands in the top eight bits as alpha.
        switch (depth) {
        case 15:
        case 16:
            return from_sixteen(u16le(p));
        case 24:
            return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        default:
            return u32le(p);
        }
    }

    targa_header header_;
    std::uint32_t kind_;
    std::uint32_t bytes_ = 0;
    std::array<std::uint32_t, 256> palette_{};
};

} // namespace

// Checks the header, the colour map's extent and the least possible data size before allocating,
// then fills the words in stored order while placing each pixel by the origin bits.
decode_result decode_targa(const std::uint8_t* bytes, std::size_t size, const decode_options& options)
{
    if (size < header_size)
        return failure("The file is too short for a Targa picture.");
    const targa_header h = read_header(bytes);
    // The low three bits give the kind of pixel and bit 3 the run-length flag, so type 10 is kind
    // 2 with runs. The upper limit of 11 below keeps larger values such as 17 from passing as kind
    // 1.
    const std::uint32_t kind = h.image_type & 7;
    const bool rle = h.image_type & 8;
    const bool known_type = h.image_type >= 1 && h.image_type <= 11 && kind >= 1 && kind <= 3;
    const bool depth_ok = kind == 2 ? (h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32)
                                    : h.depth == 8;
    const bool map_ok = kind != 1 || (h.map_type == 1 && h.map_length > 0
                                      && (h.map_depth == 15 || h.map_depth == 16 || h.map_depth == 24
                                          || h.map_depth == 32));
    if (!known_type || !depth_ok || !map_ok || h.map_type > 1)
        return failure("The Targa picture is of a kind that cannot be read.");

    // The colour map is skipped unless the pixels index it.
    const std::uint64_t map_bytes = h.map_type ? std::uint64_t(h.map_length) * ((h.map_depth + 7) / 8) : 0;
    // Summed in 64 bits, and checked before the reader is built because its constructor reads the
    // map.
    const std::uint64_t data_start = header_size + h.id_length + map_bytes;
    if (data_start > size)
        return failure("The file is too short for the Targa picture's colour map.");
    const pixel_reader reader(h, bytes + header_size + h.id_length);
    const std::uint64_t pixel_count = std::uint64_t(h.width) * std::uint64_t(h.height);
    const std::uint64_t available = size - data_start;
    const std::uint32_t pixel_bytes = reader.bytes();
    // The fewest bytes that can hold the pixels: plain, or in full packets of 128.
    const std::uint64_t least = rle ? (pixel_count + 127) / 128 * (1 + pixel_bytes) : pixel_count * pixel_bytes;
    // For plain data this test covers every read of the loop below, which has no end check of its
    // own there. For runs it is only a lower bound: 300 pixels of 3 bytes need at least 3 packets
    // of 4 bytes, 12 in all, but may take more, so that branch checks as it goes.
    if (pixel_count > 0 && available < least)
        return failure("The file is too short for the " + std::to_string(h.width) + " x " + std::to_string(h.height)
                       + " pixels its Targa header declares.");
    std::string reason;
    if (!size_allowed(h.width, h.height, size, rle, options.limits, reason))
        return failure(reason);

    std::unique_ptr<std::uint32_t[]> words = allocate_words(h.width, h.height, size);
    if (!words)
        return failure(out_of_memory);
    const bool top_down = h.descriptor & 0x20;
    const bool right_to_left = h.descriptor & 0x10;
    const std::size_t w = std::size_t(h.width);
    const std::uint8_t* p = bytes + data_start;
    const std::uint8_t* const end = bytes + size;

    // Kept outside the row loop so that a packet may continue from one row into the next. At most
    // one of the two counts is above zero at a time.
    std::uint32_t run_left = 0, raw_left = 0, run_word = 0;
    for (std::size_t row = 0; row < std::size_t(h.height); ++row) {
        const std::size_t y = top_down ? row : std::size_t(h.height) - 1 - row;
        std::uint32_t* line = words.get() + y * w;
        for (std::size_t column = 0; column < w; ++column) {
            std::uint32_t word;
            if (!rle) {
                word = reader.word(p);
                p += pixel_bytes;
            } else {
                if (run_left == 0 && raw_left == 0) {
                    if (p >= end)
                        return failure("The Targa picture's data ends before its last pixel.");
                    const std::uint32_t packet = *p++;
                    if (packet & 0x80) {
                        if (std::size_t(end - p) < pixel_bytes)
                            return failure("The Targa picture's data ends before its last pixel.");
                        // The low seven bits hold the count less one: 0x83 is a run of 4 pixels
                        // sharing one stored value, while 0x02 announces 3 separate ones.
                        run_left = (packet & 0x7F) + 1;
                        run_word = reader.word(p);
                        p += pixel_bytes;
                    } else {
                        raw_left = packet + 1;
                    }
                }
                if (run_left) {
                    --run_left;
                    word = run_word;
                } else {
                    if (std::size_t(end - p) < pixel_bytes)
                        return failure("The Targa picture's data ends before its last pixel.");
                    --raw_left;
                    word = reader.word(p);
                    p += pixel_bytes;
                }
            }
            line[right_to_left ? w - 1 - column : column] = word;
        }
    }
    const bool alpha = kind == 2 && h.depth == 32;
    // Clears the top byte that 32-bit colour map entries may have brought along, so words without
    // alpha are plain 0x00RRGGBB.
    if (!alpha)
        for (std::size_t i = 0; i < pixel_count; ++i)
            words[i] &= 0x00FFFFFFu;
    return success(std::move(words), h.width, h.height, alpha);
}

} // namespace quorvel::decoding

// Targa and BMP corpus files, written byte by byte.
#include "support/picture_makers.h"

namespace quorvel::testing {

namespace {

// These helpers write the lowest byte first whatever the host's order, as Targa and BMP want; a
// negative number passed as unsigned keeps its two's complement bytes.
void put8(std::string& b, std::uint32_t v) { b += char(v & 0xFF); }
void put16(std::string& b, std::uint32_t v)
{
    put8(b, v);
    put8(b, v >> 8);
}
void put32(std::string& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Greedy run-length packets over pixels of `size` bytes each, as Targa stores them.
std::string targa_packets(const std::vector<std::string>& pixels, std::size_t row_length, bool cross_rows)
{
    std::string out;
    std::size_t i = 0;
    while (i < pixels.size()) {
        // Without cross_rows a packet ends with its row: at row length 37, one starting at pixel
        // 40 stops before 74. Either way it holds at most 128 pixels, since the header byte has
        // seven bits for the count less one.
        const std::size_t row_end = cross_rows ? pixels.size() : (i / row_length + 1) * row_length;
        const std::size_t limit = std::min<std::size_t>(row_end, i + 128);
        std::size_t run = 1;
        while (i + run < limit && pixels[i + run] == pixels[i])
            ++run;
        if (run >= 2) {
            put8(out, 0x80 | std::uint32_t(run - 1));
            out += pixels[i];
            i += run;
            continue;
        }
        std::size_t raw = 1;
        // A raw packet stops before a pixel that equals its successor, leaving the pair to a run
        // packet: A B B becomes 00 A, 81 B.
        while (i + raw < limit && !(i + raw + 1 < limit && pixels[i + raw] == pixels[i + raw + 1]))
            ++raw;
        put8(out, std::uint32_t(raw - 1));
        for (std::size_t k = 0; k < raw; ++k)
            out += pixels[i + k];
        i += raw;
    }
    return out;
}

std::string sized_value(std::uint32_t v, int bytes)
{
    std::string b;
    for (int k = 0; k < bytes; ++k)
        put8(b, v >> (8 * k));
    return b;
}

} // namespace

std::string targa_bytes(const targa_recipe& s)
{
    // The low three bits give the kind and 8 adds run-length, so 9, 10 and 11 read as 1, 2 and 3.
    const bool mapped = (s.image_type & 7) == 1;
    const bool grey = (s.image_type & 7) == 3;
    const bool rle = s.image_type >= 8;
    std::string b;
    put8(b, std::uint32_t(s.id_length));
    put8(b, mapped ? 1 : 0);
    put8(b, std::uint32_t(s.image_type));
    put16(b, std::uint32_t(s.map_first));
    put16(b, std::uint32_t(s.map_length));
    put8(b, mapped ? std::uint32_t(s.map_depth) : 0);
    put16(b, 0);
    put16(b, 0);
    put16(b, std::uint32_t(s.width));
    put16(b, std::uint32_t(s.height));
    put8(b, std::uint32_t(s.pixel_depth));
    put8(b, std::uint32_t(s.alpha_bits) | (s.right_to_left ? 0x10 : 0) | (s.top_down ? 0x20 : 0));
    for (int i = 0; i < s.id_length; ++i)
        put8(b, 'a' + std::uint32_t(i % 26));
    const int map_bytes = (s.map_depth + 7) / 8;
    for (int i = 0; i < s.map_length; ++i) {
        std::uint32_t v = 0;
        for (int c = 0; c < map_bytes; ++c)
            v |= sample_at(i, 5, c, 8, s.seed) << (8 * c);
        b += sized_value(v, map_bytes);
    }
    const int pixel_bytes = (s.pixel_depth + 7) / 8;
    std::vector<std::string> pixels;
    for (int i = 0; i < s.height; ++i) {
        // x and y are picture positions, i and j storage positions, so the picture itself is the
        // same in all four storage orders.
        const int y = s.top_down ? i : s.height - 1 - i;
        for (int j = 0; j < s.width; ++j) {
            const int x = s.right_to_left ? s.width - 1 - j : j;
            // Run-length variants repeat columns so that runs occur.
            const int sx = rle ? x / 3 : x;
            std::uint32_t v = 0;
            // Indexes count from map_first, and map_length must not be 0: first 10, length 100 and
            // sample 230 give 10 + 30 = 40.
            if (mapped)
                v = std::uint32_t(s.map_first) + sample_at(sx, y, 0, 8, s.seed) % std::uint32_t(s.map_length);
            else if (grey)
                v = sample_at(sx, y, 0, s.pixel_depth, s.seed);
            else
                for (int c = 0; c < pixel_bytes; ++c)
                    v |= sample_at(sx, y, c, 8, s.seed) << (8 * c);
            pixels.push_back(sized_value(v, pixel_bytes));
        }
    }
    if (rle) {
        b += targa_packets(pixels, std::size_t(s.width), s.packets_cross_rows);
    } else {
        for (const std::string& p : pixels)
            b += p;
    }
    if (s.footer) {
        // Two zero offsets, for no extension and no developer area, and the 18-byte signature with
        // its closing zero make 26 bytes.
        put32(b, 0);
        put32(b, 0);
        b += std::string("TRUEVISION-XFILE.\0", 18);
    }
    return b;
}

namespace {

// One row of palette indexes as BMP run-length data; `early_end` ends the bitmap there.
void rle_row(std::string& out, const std::vector<std::uint32_t>& row, int bit_count)
{
    const std::size_t n = row.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = 1;
        if (bit_count == 8) {
            while (i + run < n && run < 255 && row[i + run] == row[i])
                ++run;
        } else {
            // A four-bit run repeats a pair of nibbles.
            while (i + run < n && run < 255 && row[i + run] == row[i + (run % 2)])
                ++run;
        }
        // Literal counts 0, 1 and 2 are escape codes in BMP, so a literal needs three pixels; a
        // shorter tail goes out as runs of one or two.
        if (run >= 3 || n - i < 3) {
            put8(out, std::uint32_t(run));
            // The count is in pixels even when the byte holds two of them: 5 9 5 9 5 in four bits
            // becomes 05 59. A last lone pixel gets 0 as its partner.
            put8(out, bit_count == 8 ? row[i] : (row[i] << 4 | (i + 1 < n ? row[i + 1] : 0)));
            i += run;
            continue;
        }
        std::size_t literal = 3;
        while (i + literal < n && literal < 255) {
            const std::size_t next = i + literal;
            // Ends the literal where three equal pixels start, which the next pass writes as a
            // run.
            if (next + 2 < n && row[next] == row[next + 1] && row[next] == row[next + 2])
                break;
            ++literal;
        }
        put8(out, 0);
        put8(out, std::uint32_t(literal));
        std::string data;
        if (bit_count == 8) {
            for (std::size_t k = 0; k < literal; ++k)
                put8(data, row[i + k]);
        } else {
            for (std::size_t k = 0; k < literal; k += 2)
                put8(data, row[i + k] << 4 | (k + 1 < literal ? row[i + k + 1] : 0));
        }
        // Literal data is padded to an even length, while the count names only the real pixels:
        // five four-bit pixels take three bytes and one of padding.
        if (data.size() % 2)
            put8(data, 0);
        out += data;
        i += literal;
    }
}

// Puts the top bits of an 8-bit sample into the mask's field: mask 0x07E0 has shift 5 and 6 bits,
// so 200 becomes 50 << 5 = 0x640. In a field wider than 8 bits the sample sits in the low eight.
std::uint32_t field_value(std::uint32_t mask, std::uint32_t sample8)
{
    // A zero mask has no lowest bit, so the search below would never find one.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    int bits = 0;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1))
        ++bits;
    return ((sample8 >> (8 - std::min(bits, 8))) << shift) & mask;
}

} // namespace

// Palette and pixels are built before the header, because the header holds the pixel data's size
// and the file header holds the offset that follows header and palette.
std::string bmp_bytes(const bmp_recipe& s)
{
    const int w = s.every_word ? 256 : s.width;
    const int h = s.every_word ? 256 : s.height;
    const bool core = s.header_size == 12;
    const bool palette = s.bit_count <= 8;
    const int colours = palette ? (s.colours_used ? s.colours_used : 1 << s.bit_count) : 0;
    const bool fields = s.compression == 3;

    std::string table;
    for (int i = 0; i < colours; ++i) {
        put8(table, sample_at(i, 7, 0, 8, s.seed));
        put8(table, sample_at(i, 7, 1, 8, s.seed));
        put8(table, sample_at(i, 7, 2, 8, s.seed));
        if (!core)
            put8(table, 0);
    }
    // With the 40-byte header the masks follow the header; put in the table, they count towards
    // the pixel offset. Larger headers carry them in their own fields.
    if (fields && s.header_size == 40)
        for (int k = 0; k < 3; ++k)
            put32(table, s.masks[k]);

    // Pixels by row, top row first; stored bottom-up unless top_down.
    auto value_at = [&](int x, int y) -> std::uint32_t {
        if (s.every_word)
            return std::uint32_t(y * 256 + x);
        if (palette) {
            const int sx = s.compression ? x / 3 : x;
            return sample_at(sx, y, 0, 8, s.seed) % std::uint32_t(colours);
        }
        // Plain 16-bit BMP is 5-5-5, so 15 bits are drawn and the top one stays 0.
        if (s.bit_count == 16 && !fields)
            return sample_at(x, y, 0, 15, s.seed);
        if (fields) {
            std::uint32_t v = 0;
            for (int k = 0; k < 4; ++k)
                v |= field_value(s.masks[k], sample_at(x, y, k, 8, s.seed));
            return v;
        }
        std::uint32_t v = 0;
        for (int c = 0; c < s.bit_count / 8; ++c)
            v |= sample_at(x, y, c, 8, s.seed) << (8 * c);
        return v;
    };

    std::string pixels;
    const int early_rows = h / 2;
    for (int i = 0; i < h; ++i) {
        const int y = s.top_down ? i : h - 1 - i;
        std::vector<std::uint32_t> row;
        for (int x = 0; x < w; ++x)
            row.push_back(value_at(x, y));
        if (s.compression == 1 || s.compression == 2) {
            // After half the stored rows (11 of 23) the end-of-bitmap code 00 01 replaces the
            // rest, so no later row is written.
            if (s.rle_early_end && i == early_rows) {
                put8(pixels, 0);
                put8(pixels, 1);
                break;
            }
            // Applies to stored rows 1, 5, 9 and so on: 00 02 05 00 moves five columns right and
            // no rows, and five values are dropped to match, so the row must be at least five
            // wide.
            if (s.rle_delta && i % 4 == 1) {
                // Skip the first five pixels and leave the row's rest to the next packets.
                put8(pixels, 0);
                put8(pixels, 2);
                put8(pixels, 5);
                put8(pixels, 0);
                row.erase(row.begin(), row.begin() + 5);
            }
            rle_row(pixels, row, s.bit_count);
            put8(pixels, 0);
            // 00 00 ends a row and 00 01 the whole bitmap, so the last row gets the second.
            put8(pixels, i + 1 == h ? 1 : 0);
            continue;
        }
        std::string line;
        if (s.bit_count < 8) {
            line.assign(std::size_t((w * s.bit_count + 7) / 8), '\0');
            for (int x = 0; x < w; ++x)
                line[std::size_t(x * s.bit_count / 8)] |= char(row[std::size_t(x)] << (8 - s.bit_count - x * s.bit_count % 8));
        } else {
            for (int x = 0; x < w; ++x)
                line += sized_value(row[std::size_t(x)], s.bit_count / 8);
        }
        // BMP rows fill up to a multiple of four bytes: 37 pixels of 24 bits are 111 bytes and get
        // one more.
        while (line.size() % 4)
            line += '\0';
        pixels += line;
    }

    std::string header;
    put32(header, std::uint32_t(s.header_size));
    if (core) {
        put16(header, std::uint32_t(w));
        put16(header, std::uint32_t(h));
        put16(header, 1);
        put16(header, std::uint32_t(s.bit_count));
    } else {
        put32(header, std::uint32_t(w));
        put32(header, std::uint32_t(s.top_down ? -h : h));
        put16(header, 1);
        put16(header, std::uint32_t(s.bit_count));
        put32(header, std::uint32_t(s.compression));
        put32(header, std::uint32_t(pixels.size()));
        put32(header, 2835);
        put32(header, 2835);
        put32(header, std::uint32_t(s.colours_used));
        put32(header, 0);
        // Each step brings the header to the next size: 40 + 12 = 52, + 4 = 56, + 52 = 108, + 16 =
        // 124. The bytes written must add up to header_size, since a reader looks for the palette
        // right after them.
        if (s.header_size >= 52)
            for (int k = 0; k < 3; ++k)
                put32(header, s.masks[k]);
        if (s.header_size >= 56)
            put32(header, s.masks[3]);
        if (s.header_size >= 108) {
            put32(header, 0x73524742);  // "sRGB"
            header += std::string(36 + 12, '\0');
        }
        if (s.header_size >= 124) {
            put32(header, 4);
            put32(header, 0);
            put32(header, 0);
            put32(header, 0);
        }
    }
    // The file header takes 14 bytes. A 37 x 23 picture at 24 bits with a 40-byte header has its
    // pixels at 54 and ends at 54 + 112 * 23 = 2630.
    const std::uint32_t offset = std::uint32_t(14 + header.size() + table.size());
    std::string file = "BM";
    put32(file, offset + std::uint32_t(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + header + table + pixels;
}

} // namespace quorvel::testing

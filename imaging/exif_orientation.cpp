/*
 * Finds the orientation number in an Exif payload and rearranges a decoded picture's words to suit
 * it. The parser goes from the TIFF header to the entries of its first directory through a reader
 * that knows the byte order. apply_orientation then works in place for 2 to 4, builds a second
 * buffer for 5 to 8, and leaves the picture alone for other values.
 */
#include "imaging/exif_orientation.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quorvel {

namespace {

// Offsets count from the TIFF header, not from the payload. u16 and u32 check nothing themselves,
// so a caller must have established the range first.
class tiff_reader {
public:
    tiff_reader(const std::uint8_t* data, std::size_t size, bool big_endian)
        : data_(data), size_(size), big_endian_(big_endian)
    {
    }
    // Subtracting instead of adding keeps huge values from wrapping round: with 100 bytes, offset
    // 98 and count 12 compare 12 with 2 and fail.
    bool has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    std::uint32_t u16(std::size_t at) const
    {
        return big_endian_ ? std::uint32_t(data_[at]) << 8 | data_[at + 1] : std::uint32_t(data_[at + 1]) << 8 | data_[at];
    }
    std::uint32_t u32(std::size_t at) const
    {
        return big_endian_ ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool big_endian_;
};

constexpr std::uint32_t orientation_tag = 0x0112;
constexpr std::uint32_t type_short = 3;
constexpr std::uint32_t type_long = 4;

} // namespace

int exif_orientation(const std::uint8_t* payload, std::size_t size)
{
    static const std::uint8_t signature[6] = {'E', 'x', 'i', 'f', 0, 0};
    // Six bytes of signature and eight of TIFF header; this minimum is what lets the reads up to
    // offset 7 below go without a check.
    if (size < 6 + 8 || std::memcmp(payload, signature, 6) != 0)
        return 1;
    const std::uint8_t* tiff = payload + 6;
    const std::size_t tiff_size = size - 6;
    bool big_endian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        big_endian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        big_endian = true;
    else
        return 1;
    const tiff_reader in(tiff, tiff_size, big_endian);
    if (in.u16(2) != 42)
        return 1;
    const std::size_t directory = in.u32(4);
    if (!in.has(directory, 2))
        return 1;
    const std::size_t entries = in.u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 2 starts
        // at 8 + 2 + 24 = 34.
        const std::size_t entry = directory + 2 + 12 * i;
        if (!in.has(entry, 12))
            return 1;
        if (in.u16(entry) != orientation_tag)
            continue;
        const std::uint32_t type = in.u16(entry + 2);
        std::uint32_t value;
        // A short fills the first two bytes of the four-byte value field. Big-endian 00 06 00 00
        // is 6 when read as a short, but would be 393216 as a long.
        if (type == type_short)
            value = in.u16(entry + 8);
        else if (type == type_long)
            value = in.u32(entry + 8);
        else
            return 1;
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

bool apply_orientation(int orientation, std::unique_ptr<std::uint32_t[]>& words, std::int32_t& width,
                       std::int32_t& height)
{
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    std::uint32_t* p = words.get();
    switch (orientation) {
    case 2:
        for (std::size_t y = 0; y < h; ++y)
            std::reverse(p + y * w, p + (y + 1) * w);
        return true;
    case 3:
        std::reverse(p, p + w * h);
        return true;
    case 4:
        // Stops at half the height so that no pair is swapped back; of 5 rows, the middle one
        // stays.
        for (std::size_t y = 0; y < h / 2; ++y)
            std::swap_ranges(p + y * w, p + (y + 1) * w, p + (h - 1 - y) * w);
        return true;
    case 5:
    case 6:
    case 7:
    case 8:
        break;
    default:
        return true;
    }
    std::unique_ptr<std::uint32_t[]> turned(new (std::nothrow) std::uint32_t[w * h]);
    if (!turned)
        return false;
    // The new picture is h wide and w high; (dx, dy) takes the old pixel (sx, sy).
    for (std::size_t dy = 0; dy < w; ++dy) {
        std::uint32_t* out = turned.get() + dy * h;
        for (std::size_t dx = 0; dx < h; ++dx) {
            std::size_t sx, sy;
            // For orientation 6 and an old picture 3 wide and 2 high, the new (0, 0) takes the old
            // (0, 1): the bottom left pixel comes to the top left.
            switch (orientation) {
            case 5: sx = dy; sy = dx; break;
            case 6: sx = dy; sy = h - 1 - dx; break;
            case 7: sx = w - 1 - dy; sy = h - 1 - dx; break;
            default: sx = w - 1 - dy; sy = dx; break;
            }
            out[dx] = p[sy * w + sx];
        }
    }
    words = std::move(turned);
    std::swap(width, height);
    return true;
}

} // namespace quorvel

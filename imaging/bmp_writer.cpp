// 24- or 32-bit BMP with a 40-byte info header, bottom row first, rows padded to four bytes
// and the resolution in pixels per metre (72 dots per inch unless told): byte for byte what FreeImage wrote with its default options.
#include <cstdint>
#include <vector>

#include "imaging/bgr_rows.h"
#include "imaging/picture_writer.h"

namespace quorvel {

namespace {

void put32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
    at[2] = std::uint8_t(value >> 16);
    at[3] = std::uint8_t(value >> 24);
}

constexpr std::uint32_t header_size = 14 + 40;

} // namespace

bool write_bmp(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason,
               const print_resolution& resolution)
{
    const std::int32_t width = rows.width();
    const std::int32_t height = rows.height();
    const std::uint64_t step = alpha ? 4 : 3;
    const std::uint64_t stride = (std::uint64_t(width) * step + 3) & ~std::uint64_t(3);
    const std::uint64_t file_size = header_size + stride * std::uint64_t(height);
    if (file_size > 0xFFFFFFFFu) {
        reason = "A BMP file is at most 4 GiB";
        return false;
    }

    std::uint8_t header[header_size] = {'B', 'M'};
    put32(header + 2, std::uint32_t(file_size));
    put32(header + 10, header_size);
    put32(header + 14, 40);
    put32(header + 18, std::uint32_t(width));
    put32(header + 22, std::uint32_t(height));  // positive: bottom row first
    header[26] = 1;                              // one plane
    header[28] = std::uint8_t(step * 8);
    put32(header + 38, resolution.dots_per_metre());
    put32(header + 42, resolution.dots_per_metre());
    sink.write(header, sizeof header);

    std::vector<std::uint8_t> line(std::size_t(stride), 0);
    for (std::int32_t y = height - 1; y >= 0 && !sink.failed(); --y) {
        if (alpha)
            to_bgra(rows.row(y), width, line.data());
        else
            to_bgr(rows.row(y), width, line.data());
        sink.write(line.data(), line.size());
    }
    if (sink.failed()) {
        reason = sink.failure();
        return false;
    }
    return true;
}

} // namespace quorvel

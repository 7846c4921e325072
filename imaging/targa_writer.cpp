// Uncompressed 24- or 32-bit Targa, bottom row first, with the version 2 footer: byte for
// byte what FreeImage wrote with its default options.
#include <cstdint>
#include <vector>

#include "imaging/bgr_rows.h"
#include "imaging/picture_writer.h"

namespace quorvel {

bool write_targa(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason)
{
    const std::int32_t width = rows.width();
    const std::int32_t height = rows.height();
    if (width > 0xFFFF || height > 0xFFFF) {
        reason = "A Targa picture is at most 65535 pixels wide and high";
        return false;
    }
    std::uint8_t header[18] = {};
    header[2] = 2;  // uncompressed true colour
    header[12] = std::uint8_t(width);
    header[13] = std::uint8_t(width >> 8);
    header[14] = std::uint8_t(height);
    header[15] = std::uint8_t(height >> 8);
    header[16] = alpha ? 32 : 24;
    header[17] = alpha ? 8 : 0;  // origin at the bottom left, 8 alpha bits or none
    sink.write(header, sizeof header);

    const std::size_t step = alpha ? 4 : 3;
    std::vector<std::uint8_t> line(std::size_t(width) * step);
    for (std::int32_t y = height - 1; y >= 0 && !sink.failed(); --y) {
        if (alpha)
            to_bgra(rows.row(y), width, line.data());
        else
            to_bgr(rows.row(y), width, line.data());
        sink.write(line.data(), line.size());
    }

    static const char footer[26] = {0, 0, 0, 0, 0, 0, 0, 0, 'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O',
                                    'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};
    if (!sink.write(footer, sizeof footer)) {
        reason = sink.failure();
        return false;
    }
    return true;
}

} // namespace quorvel

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorvel {

// The Exif orientation (1 to 8) in the payload of a JPEG APP1 segment ("Exif\0\0" and a
// TIFF structure); 1 when there is none or it is not one of the eight. Reads nothing
// outside the payload.
int exif_orientation(const std::uint8_t* payload, std::size_t size);

// Turns or mirrors width x height words so that the picture shows as the orientation
// says: 2 mirrored, 3 half a turn, 4 upside down, 5 transposed, 6 a quarter turn
// clockwise, 7 transverse, 8 a quarter turn anticlockwise. Sides swap for 5 to 8. False
// when memory for the turned copy runs out.
bool apply_orientation(int orientation, std::unique_ptr<std::uint32_t[]>& words, std::int32_t& width,
                       std::int32_t& height);

} // namespace quorvel

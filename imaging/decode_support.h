#pragma once
// Pieces the format decoders share; not for use outside the decoders.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/picture_decoder.h"

namespace quorvel::decoding {

// Whether a picture of width x height may be decoded from a file of `file_size` bytes.
// Compressed formats are held to the ratio; every format to the absolute budget. A
// decoder that holds more than the words while it decodes (a progressive JPEG's
// coefficients) names those `working_bytes`: they count against the ratio too.
bool size_allowed(std::int64_t width, std::int64_t height, std::size_t file_size, bool compressed,
                  const decode_limits& limits, std::string& reason, std::int64_t working_bytes = 0);

// width x height words, not initialised; null when memory runs out. Their pages are taken at
// once when a file of `file_size` bytes can plausibly fill them; a small file that declares an
// enormous picture (damaged, or hostile) gets its pages only as rows arrive.
std::unique_ptr<std::uint32_t[]> allocate_words(std::int32_t width, std::int32_t height, std::size_t file_size);
// The same for `count` words.
std::unique_ptr<std::uint32_t[]> allocate_word_count(std::size_t count, std::size_t file_size);

decode_result failure(std::string reason);
decode_result success(std::unique_ptr<std::uint32_t[]> words, std::int32_t width, std::int32_t height, bool alpha);

constexpr const char* out_of_memory = "There is not enough memory for the picture.";

// Little-endian reads; the caller has checked that the bytes are there.
inline std::uint32_t u16le(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
inline std::uint32_t u32le(const std::uint8_t* p) { return u16le(p) | u16le(p + 2) << 16; }

decode_result decode_png(const std::uint8_t* bytes, std::size_t size, const decode_options& options);
decode_result decode_jpeg(const std::uint8_t* bytes, std::size_t size, const decode_options& options);
decode_result decode_targa(const std::uint8_t* bytes, std::size_t size, const decode_options& options);
decode_result decode_bmp(const std::uint8_t* bytes, std::size_t size, const decode_options& options);

} // namespace quorvel::decoding

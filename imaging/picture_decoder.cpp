/*
 * Sends a picture file's bytes to the decoder for its format and holds steps that decoders share.
 * As the PNG decoder uses them, size_allowed judges the sides the header claims, the words are
 * then allocated and filled, and success wraps them; refusals leave through failure. That order
 * matters, because the allocating functions do not check the sides themselves.
 */
#include "imaging/picture_decoder.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <new>

#include "imaging/decode_support.h"
#include "platform/fresh_memory.h"

namespace quorvel {

namespace decoding {

namespace {

std::string mebibytes(double bytes)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.0f MiB", bytes / double(1 << 20));
    return text;
}

} // namespace

bool size_allowed(std::int64_t width, std::int64_t height, std::size_t file_size, bool compressed,
                  const decode_limits& limits, std::string& reason, std::int64_t working_bytes)
{
    if (width <= 0 || height <= 0) {
        reason = "The picture has no pixels.";
        return false;
    }
    char size_text[64];
    std::snprintf(size_text, sizeof size_text, "%" PRId64 " x %" PRId64, width, height);
    // Sides come from fields of 32 bits at most: their product fits, four times it may not.
    const std::int64_t words = width > (std::int64_t(1) << 32) || height > (std::int64_t(1) << 32)
                                 ? std::int64_t(1) << 62 : width * height;
    // Comparing before multiplying keeps words * 4 from overflowing; one past the limit is enough
    // to be refused below. By default 16384 x 16384 needs exactly 2^30 bytes, which is within the
    // limit, while 20000 x 20000 needs 1,600,000,000 and is refused.
    const std::int64_t needed = words > limits.most_bytes ? limits.most_bytes + 1 : words * 4;
    if (needed > limits.most_bytes || words >= image::word_limit) {
        reason = "The picture is " + std::string(size_text) + " pixels; it would take " + mebibytes(double(words) * 4)
               + " in memory, more than the " + mebibytes(double(limits.most_bytes)) + " allowed for one picture.";
        return false;
    }
    const std::int64_t file = std::int64_t(file_size);
    const std::int64_t by_ratio = file > limits.most_bytes / limits.ratio ? limits.most_bytes : file * limits.ratio;
    const std::int64_t working = std::min(working_bytes, limits.most_bytes);
    // Refused only when past both allowances. By default a 300,000-byte file may take 307,200,000
    // bytes by ratio: 10000 x 10000 needs 400,000,000 and is refused, while 8000 x 8000 needs
    // 256,000,000, below free_bytes, and passes for a file of any size.
    if (compressed && needed + working > limits.free_bytes && needed + working > by_ratio) {
        reason = "The picture is " + std::string(size_text) + " pixels; it would take " + mebibytes(double(needed + working))
               + (working > 0 ? " in memory while it is decoded" : " in memory") + " from a file of " + std::to_string(file) + " bytes. Past "
               + mebibytes(double(limits.free_bytes)) + ", a picture may take at most " + std::to_string(limits.ratio)
               + " times its file's size.";
        return false;
    }
    return true;
}

std::unique_ptr<std::uint32_t[]> allocate_words(std::int32_t width, std::int32_t height, std::size_t file_size)
{
    return allocate_word_count(std::size_t(width) * std::size_t(height), file_size);
}

std::unique_ptr<std::uint32_t[]> allocate_word_count(std::size_t count, std::size_t file_size)
{
    // Photographs decode to 3 to 20 times their file's size.
    constexpr std::size_t plausible_ratio = 64;
    // Null when memory runs out, which the caller must check before writing; the words start
    // uninitialised.
    std::unique_ptr<std::uint32_t[]> words(new (std::nothrow) std::uint32_t[count]);
    // A 1,000,000-byte file passes this test with 4000 x 4000 words (64,000,000 bytes) but not
    // with 5000 x 5000, so a header claiming far more than its file plausibly holds skips the
    // call.
    if (count * sizeof(std::uint32_t) / plausible_ratio <= file_size)
        platform::take_pages_now(words.get(), count * sizeof(std::uint32_t));
    return words;
}

decode_result failure(std::string reason)
{
    decode_result result;
    result.reason = std::move(reason);
    return result;
}

decode_result success(std::unique_ptr<std::uint32_t[]> words, std::int32_t width, std::int32_t height, bool alpha)
{
    decode_result result;
    result.picture = image::adopt(std::move(words), width, height, alpha);
    // An empty picture gets a reason here, so a caller can tell failure by either field.
    if (result.picture.empty())
        result.reason = out_of_memory;
    return result;
}

} // namespace decoding

decode_result decode_picture(picture_format format, const std::uint8_t* bytes, std::size_t size,
                             const decode_options& options)
{
    // With a size of 0 a decoder's own length check refuses the file before reading through the
    // null pointer.
    if (!bytes)
        size = 0;
    switch (format) {
    case picture_format::png:
        return decoding::decode_png(bytes, size, options);
    case picture_format::jpeg:
        return decoding::decode_jpeg(bytes, size, options);
    case picture_format::targa:
        return decoding::decode_targa(bytes, size, options);
    case picture_format::bmp:
        return decoding::decode_bmp(bytes, size, options);
    }
    return decoding::failure("The format is unknown.");
}

} // namespace quorvel

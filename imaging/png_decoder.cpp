// PNG pictures through libpng, set up as the picture library set it up, so that every
// colour type, bit depth, gamma and transparency gives the same words as before.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "imaging/decode_support.h"
#include "imaging/png_one_piece.h"

namespace quorvel::decoding {

namespace {

// What libpng hands over per pixel once the transformations below are set.
enum class png_layout {
    indexes,      // palette indexes of 1, 4 or 8 bits
    grey,         // grey of 1, 4 or 8 bits
    grey16,       // 16-bit grey, high byte first
    bgrx,         // 8-bit blue, green, red and a 0: the words themselves
    bgra,         // 8-bit blue, green, red, alpha: the words themselves
    rgb16,        // 16-bit red, green, blue, high bytes first
    rgba16,       // 16-bit red, green, blue, alpha
};

// Everything the decoding touches lives here, outside the frame that setjmp saves.
struct png_session {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = {};
    std::unique_ptr<std::uint32_t[]> words;
    std::vector<png_byte> rows;  // one row, or the whole picture when interlaced
    std::vector<png_bytep> row_pointers;
    std::int32_t width = 0, height = 0;
    png_layout layout = png_layout::bgrx;
    int bit_depth = 8;
    std::uint32_t palette[256] = {};
    bool rows_done = false;

    ~png_session()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void read_bytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* s = static_cast<png_session*>(png_get_io_ptr(png));
    if (count > s->size - s->position)
        png_error(png, "The file ends inside the PNG data");
    std::memcpy(out, s->data + s->position, count);
    s->position += count;
}

[[noreturn]] void on_error(png_structp png, png_const_charp text)
{
    auto* s = static_cast<png_session*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", text ? text : "");
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

bool little_endian()
{
    const std::uint32_t one = 1;
    std::uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

std::uint32_t grey_word(std::uint32_t v)
{
    return v * 0x010101u;
}

void convert_row(const png_session& s, const png_byte* in, std::uint32_t* out)
{
    const std::int32_t w = s.width;
    switch (s.layout) {
    case png_layout::indexes:
    case png_layout::grey: {
        const int bits = s.bit_depth;
        const std::uint32_t mask = (1u << bits) - 1;
        const std::uint32_t scale = 255 / mask;  // 255, 17 or 1: the grey ramp's step
        for (std::int32_t x = 0; x < w; ++x) {
            const std::size_t bit = std::size_t(x) * std::size_t(bits);
            const std::uint32_t v = (in[bit / 8] >> (8 - bits - bit % 8)) & mask;
            out[x] = s.layout == png_layout::indexes ? s.palette[v] : grey_word(v * scale);
        }
        break;
    }
    case png_layout::grey16:
        for (std::int32_t x = 0; x < w; ++x)
            out[x] = grey_word(in[2 * x]);
        break;
    case png_layout::bgrx:
    case png_layout::bgra:
        for (std::int32_t x = 0; x < w; ++x, in += 4)
            out[x] = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16
                   | std::uint32_t(in[3]) << 24;
        break;
    case png_layout::rgb16:
        for (std::int32_t x = 0; x < w; ++x, in += 6)
            out[x] = std::uint32_t(in[4]) | std::uint32_t(in[2]) << 8 | std::uint32_t(in[0]) << 16;
        break;
    case png_layout::rgba16:
        for (std::int32_t x = 0; x < w; ++x, in += 8)
            out[x] = std::uint32_t(in[4]) | std::uint32_t(in[2]) << 8 | std::uint32_t(in[0]) << 16
                   | std::uint32_t(in[6]) << 24;
        break;
    }
}

// The transformations and the layout they give, as the picture library chose them.
void set_transformations(png_session& s, int colour_type, int bit_depth)
{
    png_structp png = s.png;
    const bool transparency = png_get_valid(png, s.info, PNG_INFO_tRNS);
    s.bit_depth = bit_depth;
    switch (colour_type) {
    case PNG_COLOR_TYPE_PALETTE:
        if (bit_depth == 2) {
            png_set_packing(png);
            s.bit_depth = 8;
        }
        s.layout = png_layout::indexes;
        break;
    case PNG_COLOR_TYPE_GRAY:
        if (bit_depth == 16 && transparency) {
            png_set_tRNS_to_alpha(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_bgr(png);
            s.layout = png_layout::bgra;
        } else if (bit_depth == 16) {
            s.layout = png_layout::grey16;
        } else {
            if (bit_depth == 2) {
                png_set_expand_gray_1_2_4_to_8(png);
                s.bit_depth = 8;
            }
            s.layout = png_layout::grey;
        }
        break;
    case PNG_COLOR_TYPE_RGB:
        if (transparency) {
            png_set_tRNS_to_alpha(png);
            if (bit_depth == 16)
                png_set_strip_16(png);
            png_set_bgr(png);
            s.layout = png_layout::bgra;
        } else if (bit_depth == 16) {
            s.layout = png_layout::rgb16;
        } else {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
            s.layout = png_layout::bgrx;
        }
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        if (bit_depth == 16) {
            s.layout = png_layout::rgba16;
        } else {
            png_set_bgr(png);
            s.layout = png_layout::bgra;
        }
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        png_set_gray_to_rgb(png);
        if (bit_depth == 16) {
            s.layout = png_layout::rgba16;
        } else {
            png_set_bgr(png);
            s.layout = png_layout::bgra;
        }
        break;
    default:
        png_error(png, "The PNG colour type is unknown");
    }
    // Only a file that states its gamma is corrected, towards a display gamma of 2.2.
    double gamma = 0;
    if (png_get_valid(png, s.info, PNG_INFO_gAMA) && png_get_gAMA(png, s.info, &gamma))
        png_set_gamma(png, 2.2, gamma);
}

// A plain PNG decoded in one piece, when it is one and nothing about it is unusual; else
// libpng goes on from where it stands, at the first IDAT chunk's data.
bool in_one_piece(png_session& s, int colour_type, int bit_depth, int interlace)
{
    if (bit_depth != 8 || interlace != PNG_INTERLACE_NONE || !little_endian()
        || (colour_type != PNG_COLOR_TYPE_RGB && colour_type != PNG_COLOR_TYPE_RGB_ALPHA)
        || png_get_valid(s.png, s.info, PNG_INFO_tRNS | PNG_INFO_gAMA) || s.position < 8
        || std::memcmp(s.data + s.position - 4, "IDAT", 4) != 0)
        return false;
    const bool alpha = colour_type == PNG_COLOR_TYPE_RGB_ALPHA;
    s.words = decode_png_in_one_piece({s.data, s.size, s.position - 8, s.width, s.height, alpha});
    if (!s.words)
        return false;
    s.layout = alpha ? png_layout::bgra : png_layout::bgrx;
    s.rows_done = true;
    return true;
}

// The part that libpng may leave by longjmp: no objects with destructors in this frame.
bool run(png_session& s, const decode_options& options, std::string& reason)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    png_set_read_fn(s.png, &s, read_bytes);
    png_read_info(s.png, s.info);
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &bit_depth, &colour_type, &interlace, nullptr, nullptr);
    if (!size_allowed(width, height, s.size, true, options.limits, reason))
        return false;
    s.width = std::int32_t(width);
    s.height = std::int32_t(height);
    if (options.png_in_one_piece && in_one_piece(s, colour_type, bit_depth, interlace))
        return true;
    set_transformations(s, colour_type, bit_depth);
    if (interlace != PNG_INTERLACE_NONE)
        png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (s.layout == png_layout::indexes) {
        // Entries the file leaves out are black, or grey by index in 8-bit tables.
        if (s.bit_depth == 8)
            for (std::uint32_t i = 0; i < 256; ++i)
                s.palette[i] = grey_word(i);
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(s.png, s.info, &entries, &count))
            for (int i = 0; i < count && i < 256; ++i)
                s.palette[i] = std::uint32_t(entries[i].blue) | std::uint32_t(entries[i].green) << 8
                             | std::uint32_t(entries[i].red) << 16;
    }

    const std::size_t row_bytes = png_get_rowbytes(s.png, s.info);
    // Rows of four bytes a pixel in the words' own order go straight into the words.
    const bool as_words = (s.layout == png_layout::bgrx || s.layout == png_layout::bgra) && little_endian()
                       && row_bytes == std::size_t(width) * 4;
    const std::size_t row_count = as_words ? 0 : interlace != PNG_INTERLACE_NONE ? height : 1;
    s.words = allocate_words(s.width, s.height, s.size);
    if (!s.words || (row_count && row_bytes > SIZE_MAX / row_count)) {
        reason = out_of_memory;
        return false;
    }
    if (as_words) {
        auto* words = reinterpret_cast<png_bytep>(s.words.get());
        if (interlace != PNG_INTERLACE_NONE) {
            try {
                s.row_pointers.resize(height);
            } catch (const std::bad_alloc&) {
                reason = out_of_memory;
                return false;
            }
            for (png_uint_32 y = 0; y < height; ++y)
                s.row_pointers[y] = words + std::size_t(y) * row_bytes;
            png_read_image(s.png, s.row_pointers.data());
        } else {
            for (png_uint_32 y = 0; y < height; ++y)
                png_read_row(s.png, words + std::size_t(y) * row_bytes, nullptr);
        }
        s.rows_done = true;
        png_read_end(s.png, nullptr);
        return true;
    }
    try {
        s.rows.resize(row_bytes * row_count);
        s.row_pointers.resize(row_count);
    } catch (const std::bad_alloc&) {
        reason = out_of_memory;
        return false;
    }
    if (interlace != PNG_INTERLACE_NONE) {
        for (png_uint_32 y = 0; y < height; ++y)
            s.row_pointers[y] = s.rows.data() + std::size_t(y) * row_bytes;
        png_read_image(s.png, s.row_pointers.data());
        for (png_uint_32 y = 0; y < height; ++y)
            convert_row(s, s.row_pointers[y], s.words.get() + std::size_t(y) * width);
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(s.png, s.rows.data(), nullptr);
            convert_row(s, s.rows.data(), s.words.get() + std::size_t(y) * width);
        }
    }
    s.rows_done = true;
    // What follows the pixels says nothing about them; damage there is passed over.
    png_read_end(s.png, nullptr);
    return true;
}

} // namespace

decode_result decode_png(const std::uint8_t* bytes, std::size_t size, const decode_options& options)
{
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return failure("The file is not a PNG picture.");
    png_session s;
    s.data = bytes;
    s.size = size;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, on_error, on_warning);
    if (s.png)
        s.info = png_create_info_struct(s.png);
    if (!s.png || !s.info)
        return failure(out_of_memory);
    std::string reason;
    if (!run(s, options, reason) && !s.rows_done) {
        if (reason.empty())
            reason = std::string("The PNG data is damaged (") + s.message + ").";
        return failure(reason);
    }
    const bool alpha = s.layout == png_layout::bgra || s.layout == png_layout::rgba16;
    return success(std::move(s.words), s.width, s.height, alpha);
}

} // namespace quorvel::decoding

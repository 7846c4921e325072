// PNG through libpng for the file's chunks, the pixels compressed by zlib with the run-length
// strategy, which on composed boards is three to five times faster than the default strategy
// for files of about the same size. Rows are filtered here, each with Sub or Up, whichever
// leaves the smaller sum (libpng's rule; trying all five filters took twice as long for files
// only 4 % smaller on photographs and none smaller on noise), and compressed in strips on
// every core.
#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <vector>

#include "imaging/deflate_strips.h"
#include "imaging/picture_writer.h"
#include "imaging/png_row_filter.h"

namespace quorvel {

namespace {

// About this many filtered bytes make a strip: large enough that a strip's own start costs
// nothing, small enough that every core gets several.
constexpr std::size_t strip_bytes = std::size_t(512) << 10;

struct png_job {
    byte_sink* sink;
    std::string message;
};

void on_error(png_structp png, png_const_charp message)
{
    auto* job = static_cast<png_job*>(png_get_error_ptr(png));
    if (job->message.empty())
        job->message = job->sink->failed() ? job->sink->failure() : std::string(message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, png_size_t size)
{
    auto* job = static_cast<png_job*>(png_get_io_ptr(png));
    if (!job->sink->write(data, size))
        png_error(png, "Write error");
}

void on_flush(png_structp) {}

// libpng leaves these by longjmp, so they hold nothing that needs destroying.
bool write_header(png_structp png, png_infop info, png_job& job, png_uint_32 width, png_uint_32 height, bool alpha,
                  const print_resolution& resolution)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &job, on_write, on_flush);
    // The limit guards readers against hostile files; a board we wrote ourselves is not one.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const png_uint_32 density = resolution.dots_per_metre();
    png_set_pHYs(png, info, density, density, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    return true;
}

bool write_chunk(png_structp png, const char* name, const std::uint8_t* data, std::size_t size)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(name), data, size);
    return true;
}

bool encode(png_structp png, png_infop info, png_job& job, picture_rows& rows, bool alpha,
            const print_resolution& resolution, std::string& reason)
{
    const std::int32_t width = rows.width(), height = rows.height();
    if (!write_header(png, info, job, png_uint_32(width), png_uint_32(height), alpha, resolution))
        return false;
    const std::size_t row_bytes = std::size_t(width) * (alpha ? 4 : 3);
    const std::size_t strip_rows = std::max<std::size_t>(1, strip_bytes / (row_bytes + 1));
    deflate_strips stream;
    const std::size_t batch = stream.batch_size();
    std::vector<std::uint8_t> raw(row_bytes), above(row_bytes, 0), sub(row_bytes), up(row_bytes), compressed;
    std::vector<std::vector<std::uint8_t>> strips(batch);
    std::int32_t y = 0;
    while (y < height) {
        std::size_t filled = 0;
        for (; filled < batch && y < height; ++filled) {
            std::vector<std::uint8_t>& strip = strips[filled];
            strip.clear();
            strip.reserve(strip_rows * (row_bytes + 1));
            for (std::size_t n = 0; n < strip_rows && y < height; ++n, ++y) {
                filter_row(rows.row(y), width, alpha, raw, above, sub, up, strip);
                raw.swap(above);
            }
        }
        strips.resize(filled);
        if (!stream.compress(strips, y == height, compressed, reason))
            return false;
        strips.resize(batch);
        if (!write_chunk(png, "IDAT", compressed.data(), compressed.size()))
            return false;
    }
    return write_chunk(png, "IEND", nullptr, 0);
}

} // namespace

// The sum of the filtered bytes taken as signed, the smaller the better.
static unsigned magnitude(const std::uint8_t* filtered, std::size_t bytes)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        sum += std::min(filtered[i], std::uint8_t(-filtered[i]));
    return sum;
}

void filter_row(const std::uint32_t* words, std::int32_t width, bool alpha, std::vector<std::uint8_t>& raw,
                const std::vector<std::uint8_t>& above, std::vector<std::uint8_t>& sub, std::vector<std::uint8_t>& up,
                std::vector<std::uint8_t>& strip)
{
    const std::size_t bpp = alpha ? 4 : 3, bytes = std::size_t(width) * bpp;
    std::uint8_t* out = raw.data();
    if (alpha)
        for (std::int32_t x = 0; x < width; ++x, out += 4) {
            out[0] = std::uint8_t(words[x] >> 16);
            out[1] = std::uint8_t(words[x] >> 8);
            out[2] = std::uint8_t(words[x]);
            out[3] = std::uint8_t(words[x] >> 24);
        }
    else
        for (std::int32_t x = 0; x < width; ++x, out += 3) {
            out[0] = std::uint8_t(words[x] >> 16);
            out[1] = std::uint8_t(words[x] >> 8);
            out[2] = std::uint8_t(words[x]);
        }
    const std::uint8_t* r = raw.data();
    const std::uint8_t* a = above.data();
    std::uint8_t* s = sub.data();
    std::uint8_t* u = up.data();
    for (std::size_t i = 0; i < bpp && i < bytes; ++i)
        s[i] = r[i];
    for (std::size_t i = bpp; i < bytes; ++i)
        s[i] = std::uint8_t(r[i] - r[i - bpp]);
    for (std::size_t i = 0; i < bytes; ++i)
        u[i] = std::uint8_t(r[i] - a[i]);
    const bool use_up = magnitude(u, bytes) < magnitude(s, bytes);
    strip.push_back(use_up ? 2 : 1);
    const std::vector<std::uint8_t>& chosen = use_up ? up : sub;
    strip.insert(strip.end(), chosen.begin(), chosen.begin() + std::ptrdiff_t(bytes));
}

bool write_png(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason,
               const print_resolution& resolution)
{
    png_job job{&sink, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        reason = "Out of memory";
        return false;
    }
    std::string why;
    bool written = false;
    try {
        written = encode(png, info, job, rows, alpha, resolution, why);
    } catch (const std::bad_alloc&) {
        why = "Out of memory";
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        reason = !why.empty() ? why : job.message.empty() ? std::string("PNG error") : job.message;
    return written;
}

} // namespace quorvel

// PNG through libpng: 24-bit colour (32 with alpha), adaptive filters and zlib's run-length strategy,
// which on composed boards is three to five times faster than the default strategy
// for files of about the same size. Only the Sub and Up filters are tried for each row: trying
// all five takes twice as long for files only 4 % smaller on photographs, and none smaller on noise.
#include <png.h>
#include <zlib.h>

#include <climits>

#include "imaging/picture_writer.h"

namespace quorvel {

namespace {

struct png_job {
    picture_rows* rows;
    byte_sink* sink;
    bool alpha;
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

// libpng leaves this by longjmp, so it holds nothing that needs destroying.
bool encode(png_structp png, png_infop info, png_job& job)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const png_uint_32 width = png_uint_32(job.rows->width());
    const png_uint_32 height = png_uint_32(job.rows->height());
    png_set_write_fn(png, &job, on_write, on_flush);
    // The limit guards readers against hostile files; a board we wrote ourselves is not one.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, width, height, 8, job.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);  // 72 dots per inch
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // A word 0xAARRGGBB lies in memory as blue, green, red, alpha: swap to RGB, and drop the
    // alpha unless it is kept.
    png_set_bgr(png);
    if (!job.alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (png_uint_32 y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(job.rows->row(std::int32_t(y))));
    png_write_end(png, info);
    return true;
}

} // namespace

bool write_png(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason)
{
    static_assert(sizeof(std::uint32_t) == 4);
    png_job job{&rows, &sink, alpha, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        reason = "Out of memory";
        return false;
    }
    const bool written = encode(png, info, job);
    png_destroy_write_struct(&png, &info);
    if (!written)
        reason = job.message.empty() ? std::string("PNG error") : job.message;
    return written;
}

} // namespace quorvel

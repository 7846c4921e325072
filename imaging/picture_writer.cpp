/*
 * Refuses an empty picture, then hands the rows and the sink to the writer for the format, passing
 * on just the options that writer takes.
 */
#include "imaging/picture_writer.h"

namespace quorvel {

bool write_picture(picture_format format, picture_rows& rows, byte_sink& sink, const write_options& options,
                   std::string& reason, const print_resolution& resolution)
{
    // Checked before any writer runs, so a refused picture leaves the sink untouched.
    if (rows.width() <= 0 || rows.height() <= 0) {
        reason = "The picture is empty";
        return false;
    }
    switch (format) {
    case picture_format::png: return write_png(rows, sink, options.alpha, reason, resolution);
    case picture_format::jpeg: return write_jpeg(rows, sink, options.jpeg_quality, reason, resolution);
    case picture_format::targa: return write_targa(rows, sink, options.alpha, reason);
    case picture_format::bmp: return write_bmp(rows, sink, options.alpha, reason, resolution);
    }
    return false;
}

} // namespace quorvel

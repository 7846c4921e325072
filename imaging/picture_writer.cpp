#include "imaging/picture_writer.h"

namespace quorvel {

bool written_format_from_extension(const std::wstring& extension, written_format& format)
{
    if (extension == L"PNG")
        format = written_format::png;
    else if (extension == L"JPG" || extension == L"JPEG")
        format = written_format::jpeg;
    else if (extension == L"TGA")
        format = written_format::targa;
    else if (extension == L"BMP")
        format = written_format::bmp;
    else
        return false;
    return true;
}

bool write_picture(written_format format, picture_rows& rows, byte_sink& sink, const write_options& options,
                   std::string& reason)
{
    if (rows.width() <= 0 || rows.height() <= 0) {
        reason = "The picture is empty";
        return false;
    }
    switch (format) {
    case written_format::png: return write_png(rows, sink, options.alpha, reason);
    case written_format::jpeg: return write_jpeg(rows, sink, options.jpeg_quality, reason);
    case written_format::targa: return write_targa(rows, sink, options.alpha, reason);
    case written_format::bmp: return write_bmp(rows, sink, options.alpha, reason);
    }
    return false;
}

} // namespace quorvel

#pragma once
#include <string>

#include "imaging/byte_sink.h"
#include "imaging/picture_format.h"
#include "imaging/picture_rows.h"

namespace quorvel {

struct write_options {
    int jpeg_quality = 90;  // 1 to 100
    // Keep each word's alpha byte (32-bit PNG, Targa and BMP); otherwise 24-bit colour.
    // JPEG has no alpha and ignores it.
    bool alpha = false;
};

// Writes the rows in the format. False when any byte could not be written or the format cannot
// hold the picture; `reason` then says why in a few words. Nothing is flushed or closed here.
bool write_picture(picture_format format, picture_rows& rows, byte_sink& sink, const write_options& options,
                   std::string& reason);

bool write_png(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason);
bool write_jpeg(picture_rows& rows, byte_sink& sink, int quality, std::string& reason);
bool write_targa(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason);
bool write_bmp(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason);

} // namespace quorvel

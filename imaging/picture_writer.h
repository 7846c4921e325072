#pragma once
#include <string>

#include "imaging/byte_sink.h"
#include "imaging/picture_format.h"
#include "imaging/picture_rows.h"
#include "imaging/print_resolution.h"

namespace quorvel {

struct write_options {
    int jpeg_quality = 90;  // 1 to 100
    // Keep each word's alpha byte (32-bit PNG, Targa and BMP); otherwise 24-bit colour.
    // JPEG has no alpha and ignores it.
    bool alpha = false;
};

// Writes the rows in the format. False when any byte could not be written or the format cannot
// hold the picture; `reason` then says why in a few words. Nothing is flushed or closed here.
// The resolution is declared in the file's header: PNG pHYs, JPEG JFIF density, BMP pixels
// per metre; Targa has no place for it.
bool write_picture(picture_format format, picture_rows& rows, byte_sink& sink, const write_options& options,
                   std::string& reason, const print_resolution& resolution = {});

bool write_png(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason,
               const print_resolution& resolution = {});
bool write_jpeg(picture_rows& rows, byte_sink& sink, int quality, std::string& reason,
                const print_resolution& resolution = {});
bool write_targa(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason);
bool write_bmp(picture_rows& rows, byte_sink& sink, bool alpha, std::string& reason,
               const print_resolution& resolution = {});

} // namespace quorvel

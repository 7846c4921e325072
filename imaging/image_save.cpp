#include "imaging/image.h"

#include <FreeImage.h>

#include <optional>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_format.h"

namespace quorvel {

namespace {

FREE_IMAGE_FORMAT library_format(picture_format format)
{
    switch (format) {
    case picture_format::png:
        return FIF_PNG;
    case picture_format::jpeg:
        return FIF_JPEG;
    case picture_format::targa:
        return FIF_TARGA;
    case picture_format::bmp:
        return FIF_BMP;
    }
    return FIF_UNKNOWN;
}

void log_failure(const wchar_t* text, const std::wstring& path)
{
    error_log::instance().append(text + path);
}

// The library's bottom-up bitmap of the words: 32 bits with alpha, else 24. Null when it
// cannot be made.
FIBITMAP* bitmap_of(const image& picture, int bpp)
{
    const std::int32_t w = picture.width(), h = picture.height();
    FIBITMAP* dib = FreeImage_Allocate(w, h, bpp, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!dib)
        return nullptr;
    const int step = bpp / 8;
    for (std::int32_t y = 0; y < h; ++y) {
        BYTE* out = FreeImage_GetScanLine(dib, h - 1 - y);
        const std::uint32_t* in = picture.row(y);
        for (std::int32_t x = 0; x < w; ++x, out += step) {
            out[FI_RGBA_BLUE] = BYTE(in[x]);
            out[FI_RGBA_GREEN] = BYTE(in[x] >> 8);
            out[FI_RGBA_RED] = BYTE(in[x] >> 16);
            if (step == 4)
                out[FI_RGBA_ALPHA] = BYTE(in[x] >> 24);
        }
    }
    return dib;
}

} // namespace

bool image::save(const std::wstring& path) const
{
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        log_failure(L"Invalid image format: ", path);
        return false;
    }
    if (empty()) {
        log_failure(L"Unable to save image: ", path);
        return false;
    }
    const std::string name = path_to_bytes(trim(path));
    const FREE_IMAGE_FORMAT fif = library_format(*format);

    // JPEG has no alpha, and the library refuses a 32-bit picture for it outright.
    const int bpp = has_alpha() && fif != FIF_JPEG ? 32 : 24;
    FIBITMAP* written = bitmap_of(*this, bpp);
    const bool saved = written && FreeImage_Save(fif, written, name.c_str(), 0);
    if (written)
        FreeImage_Unload(written);
    if (!saved) {
        log_failure(L"Unable to save image: ", path);
        return false;
    }
    return true;
}

} // namespace quorvel

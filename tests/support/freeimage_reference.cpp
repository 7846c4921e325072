/*
 * Decodes a picture in memory with FreeImage and returns its pixels as 32-bit words, top row
 * first. Whatever is not already 24- or 32-bit colour is converted, and the bitmap it came from is
 * unloaded. The result says loaded only after the pixels are copied, so every early return reports
 * a failure.
 */
#include "support/freeimage_reference.h"

#include <FreeImage.h>

namespace quorvel::testing {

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

// Takes over grey and unloads it whether or not the conversion works; null passes through, so a
// failed first conversion needs no check by the caller.
FIBITMAP* grey_to_bitmap(FIBITMAP* grey)
{
    if (!grey)
        return nullptr;
    FIBITMAP* result = FreeImage_ConvertTo24Bits(grey);
    FreeImage_Unload(grey);
    return result;
}

// Ordinary 24- or 32-bit colour, as the old loader made it.
FIBITMAP* ordinary_copy(FIBITMAP* dib)
{
    switch (FreeImage_GetImageType(dib)) {
    case FIT_BITMAP:
    case FIT_RGB16:
        return FreeImage_ConvertTo24Bits(dib);
    case FIT_RGBA16:
        return FreeImage_ConvertTo32Bits(dib);
    case FIT_UINT16:
        return grey_to_bitmap(FreeImage_ConvertTo8Bits(dib));
    default:
        // TRUE scales the values linearly into 0 to 255 instead of clamping them.
        return grey_to_bitmap(FreeImage_ConvertToStandardType(dib, TRUE));
    }
}

bool is_ordinary(FIBITMAP* dib)
{
    const unsigned bpp = FreeImage_GetBPP(dib);
    return FreeImage_GetImageType(dib) == FIT_BITMAP && (bpp == 24 || bpp == 32);
}

} // namespace

reference_picture freeimage_decode(picture_format format, const std::string& bytes)
{
    reference_picture result;
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            DWORD(bytes.size()));
    const FREE_IMAGE_FORMAT fif = library_format(format);
    // Only JPEG is asked to turn the picture by its EXIF orientation, which can swap width and
    // height. The bitmap owns its pixels, so the stream can be closed before they are read.
    FIBITMAP* dib = FreeImage_LoadFromMemory(fif, memory, fif == FIF_JPEG ? JPEG_EXIFROTATE : 0);
    FreeImage_CloseMemory(memory);
    if (!dib)
        return result;
    if (!FreeImage_HasPixels(dib)) {
        FreeImage_Unload(dib);
        return result;
    }
    if (!is_ordinary(dib)) {
        FIBITMAP* converted = ordinary_copy(dib);
        FreeImage_Unload(dib);
        if (!converted)
            return result;
        dib = converted;
    }
    const int w = int(FreeImage_GetWidth(dib));
    const int h = int(FreeImage_GetHeight(dib));
    const bool alpha = FreeImage_GetBPP(dib) == 32;
    const int step = alpha ? 4 : 3;
    result.words.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const BYTE* in = FreeImage_GetScanLine(dib, h - 1 - y);
        std::uint32_t* out = result.words.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x, in += step) {
            const std::uint32_t a = alpha ? in[FI_RGBA_ALPHA] : 0;
            // Red 0x11, green 0x22 and blue 0x33 in a 24-bit picture give 0x00112233.
            out[x] = std::uint32_t(in[FI_RGBA_BLUE]) | std::uint32_t(in[FI_RGBA_GREEN]) << 8
                   | std::uint32_t(in[FI_RGBA_RED]) << 16 | a << 24;
        }
    }
    FreeImage_Unload(dib);
    result.loaded = true;
    result.width = w;
    result.height = h;
    result.alpha = alpha;
    return result;
}

} // namespace quorvel::testing

#include "imaging/image.h"

#include <FreeImage.h>

#include <new>
#include <optional>

#include "foundation/error_log.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_format.h"
#include "platform/regular_file.h"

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

std::int64_t word_count(FIBITMAP* dib)
{
    return std::int64_t(FreeImage_GetWidth(dib)) * std::int64_t(FreeImage_GetHeight(dib));
}

BYTE unit_to_byte(float value)
{
    // NaN fails both comparisons and ends up as 0.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<BYTE>(value * 255.0f + 0.5f);
}

// Floating-point samples are taken as 0..1 intensities; the library has no conversion for them.
FIBITMAP* float_to_bitmap(FIBITMAP* dib, FREE_IMAGE_TYPE type)
{
    const unsigned w = FreeImage_GetWidth(dib);
    const unsigned h = FreeImage_GetHeight(dib);
    const bool has_alpha = type == FIT_RGBAF;
    FIBITMAP* result = FreeImage_Allocate(int(w), int(h), has_alpha ? 32 : 24,
                                          FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!result)
        return nullptr;
    const unsigned out_step = has_alpha ? 4 : 3;
    const unsigned in_step = type == FIT_FLOAT ? 1 : (has_alpha ? 4 : 3);
    for (unsigned y = 0; y < h; ++y) {
        const float* in = reinterpret_cast<const float*>(FreeImage_GetScanLine(dib, int(y)));
        BYTE* out = FreeImage_GetScanLine(result, int(y));
        for (unsigned x = 0; x < w; ++x, in += in_step, out += out_step) {
            if (type == FIT_FLOAT) {
                out[FI_RGBA_RED] = out[FI_RGBA_GREEN] = out[FI_RGBA_BLUE] = unit_to_byte(in[0]);
                continue;
            }
            out[FI_RGBA_RED] = unit_to_byte(in[0]);
            out[FI_RGBA_GREEN] = unit_to_byte(in[1]);
            out[FI_RGBA_BLUE] = unit_to_byte(in[2]);
            if (has_alpha)
                out[FI_RGBA_ALPHA] = unit_to_byte(in[3]);
        }
    }
    return result;
}

FIBITMAP* grey_to_bitmap(FIBITMAP* grey)
{
    if (!grey)
        return nullptr;
    FIBITMAP* result = FreeImage_ConvertTo24Bits(grey);
    FreeImage_Unload(grey);
    return result;
}

// A new bitmap in ordinary 24- or 32-bit colour, or null. The caller still owns `dib`.
FIBITMAP* ordinary_copy(FIBITMAP* dib)
{
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib);
    switch (type) {
    case FIT_BITMAP:
    case FIT_RGB16:
        return FreeImage_ConvertTo24Bits(dib);
    case FIT_RGBA16:
        return FreeImage_ConvertTo32Bits(dib);
    case FIT_UINT16:
        // Keeps the high byte of each sample, as an 8-bit viewer would show it.
        return grey_to_bitmap(FreeImage_ConvertTo8Bits(dib));
    case FIT_FLOAT:
    case FIT_RGBF:
    case FIT_RGBAF:
        return float_to_bitmap(dib, type);
    default:
        return grey_to_bitmap(FreeImage_ConvertToStandardType(dib, TRUE));
    }
}

bool is_ordinary(FIBITMAP* dib)
{
    const unsigned bpp = FreeImage_GetBPP(dib);
    return FreeImage_GetImageType(dib) == FIT_BITMAP && (bpp == 24 || bpp == 32);
}

// Takes ownership of a bitmap the library made and brings it to ordinary 24- or 32-bit colour
// words; an empty image when it cannot.
image words_from_bitmap(FIBITMAP* dib, const std::wstring& path)
{
    if (!dib || !FreeImage_HasPixels(dib)) {
        if (dib)
            FreeImage_Unload(dib);
        log_failure(L"Unable to load image: ", path);
        return image();
    }
    if (!is_ordinary(dib)) {
        FIBITMAP* converted = ordinary_copy(dib);
        FreeImage_Unload(dib);
        if (!converted) {
            log_failure(L"Unable to convert image to suitable format: ", path);
            return image();
        }
        dib = converted;
    }

    const std::int64_t words = word_count(dib);
    std::unique_ptr<std::uint32_t[]> array(words > 0 && words < image::word_limit
        ? new (std::nothrow) std::uint32_t[std::size_t(words)] : nullptr);
    if (!array) {
        FreeImage_Unload(dib);
        log_failure(L"Unable to load image: ", path);
        return image();
    }

    const int w = int(FreeImage_GetWidth(dib));
    const int h = int(FreeImage_GetHeight(dib));
    const bool has_alpha = FreeImage_GetBPP(dib) == 32;
    const int step = has_alpha ? 4 : 3;
    for (int y = 0; y < h; ++y) {
        const BYTE* in = FreeImage_GetScanLine(dib, h - 1 - y);
        std::uint32_t* out = array.get() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x, in += step) {
            const std::uint32_t alpha = has_alpha ? in[FI_RGBA_ALPHA] : 0;
            out[x] = std::uint32_t(in[FI_RGBA_BLUE]) | std::uint32_t(in[FI_RGBA_GREEN]) << 8
                   | std::uint32_t(in[FI_RGBA_RED]) << 16 | alpha << 24;
        }
    }
    FreeImage_Unload(dib);
    return image::adopt(std::move(array), w, h, has_alpha);
}


} // namespace

bool image::load(const std::wstring& path)
{
    clear();
    const std::optional<picture_format> format = format_of_path(path);
    if (!format) {
        log_failure(L"Invalid image format: ", path);
        return false;
    }
    const std::string name = path_to_bytes(trim(path));
    const FREE_IMAGE_FORMAT fif = library_format(*format);
    // The library would wait for ever on a pipe without a writer.
    if (!platform::is_regular_file(name)) {
        log_failure(L"Unable to load image: ", path);
        return false;
    }

    // Size is judged from the header alone, so a hostile file cannot make us decode gigabytes.
    FIBITMAP* header = FreeImage_Load(fif, name.c_str(), FIF_LOAD_NOPIXELS);
    if (!header) {
        log_failure(L"Unable to load image: ", path);
        return false;
    }
    const std::int64_t words = word_count(header);
    FreeImage_Unload(header);
    if (words <= 0 || words >= image::word_limit) {
        log_failure(L"Unable to load image: ", path);
        return false;
    }

    // Camera pictures are shown the right way up.
    const int flags = fif == FIF_JPEG ? JPEG_EXIFROTATE : 0;
    FIBITMAP* dib = FreeImage_Load(fif, name.c_str(), flags);
    if (!dib) {
        log_failure(L"Unable to load image: ", path);
        return false;
    }
    *this = words_from_bitmap(dib, path);
    return !empty();
}

} // namespace quorvel

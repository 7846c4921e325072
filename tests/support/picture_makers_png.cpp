// PNG and JPEG corpus files, written through libpng and libjpeg.
#include "support/picture_makers.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

namespace quorvel::testing {

namespace {

void append_png(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A null flush function would select libpng's stdio default, which takes the io pointer for a
// FILE*; here it points to a std::string.
void no_flush(png_structp) {}

int channels_of(int colour_type)
{
    switch (colour_type) {
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    default: return 4;
    }
}

} // namespace

std::uint32_t sample_at(int x, int y, int c, int bits, int seed)
{
    // Unsigned arithmetic wraps the same way on every run, so equal arguments give equal noise; c
    // + 1 keeps channel 0 from adding nothing.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^ std::uint32_t(c + 1) * 83492791u
                    ^ std::uint32_t(seed) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const std::uint32_t gradient = std::uint32_t(x * 11 + y * 7 + c * 40 + seed * 13);
    // The gradient gives the shape and the low hash bits the noise; the mask then wraps the sum.
    // For bits 8, x 1, y 0, c 0 and seed 1 the gradient is 24, so the value lies in 72 .. 103.
    const std::uint32_t value = bits <= 8 ? gradient * 3 + (h & 0x1F) : gradient * 700 + (h & 0xFFF);
    return value & ((std::uint32_t(1) << bits) - 1);
}

std::string png_bytes(const png_recipe& s)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png maker failed");
    }
    png_set_write_fn(png, &out, append_png, no_flush);
    // Stops libpng from reporting the indexes past the palette that the pixel loop writes.
    if (s.stray_index)
        png_set_check_for_invalid_index(png, -1);
    if (s.filters)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, s.filters);
    if (s.idat_size)
        png_set_compression_buffer_size(png, png_size_t(s.idat_size));
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bit_depth, s.colour_type,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int levels = 1 << (s.bit_depth > 8 ? 8 : s.bit_depth);
    const int palette_size = s.palette_size ? s.palette_size : levels;
    if (s.colour_type == 3) {
        png_color palette[256];
        for (int i = 0; i < palette_size; ++i)
            palette[i] = {png_byte(sample_at(i, 1, 0, 8, s.seed)), png_byte(sample_at(i, 2, 1, 8, s.seed)),
                          png_byte(sample_at(i, 3, 2, 8, s.seed))};
        png_set_PLTE(png, info, palette, palette_size);
        if (s.transparency) {
            png_byte alpha[256];
            for (int i = 0; i < palette_size; ++i)
                alpha[i] = png_byte(sample_at(i, 4, 3, 8, s.seed));
            // With more than three entries the chunk leaves out the last two, which PNG readers
            // then take as opaque: 16 entries get 14 alpha values.
            png_set_tRNS(png, info, alpha, palette_size > 3 ? palette_size - 2 : palette_size, nullptr);
        }
    } else if (s.transparency) {
        png_color_16 colour{};
        // The transparent colour equals the samples the pixel loop computes for (0, 0), so at
        // least that pixel matches it.
        colour.gray = png_uint_16(sample_at(0, 0, 0, s.bit_depth, s.seed));
        colour.red = png_uint_16(sample_at(0, 0, 0, s.bit_depth, s.seed));
        colour.green = png_uint_16(sample_at(0, 0, 1, s.bit_depth, s.seed));
        colour.blue = png_uint_16(sample_at(0, 0, 2, s.bit_depth, s.seed));
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (s.gamma != 0)
        png_set_gAMA(png, info, s.gamma);
    if (s.srgb)
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);

    const int channels = channels_of(s.colour_type);
    // Rounded up to whole bytes: 37 one-bit pixels need (37 + 7) / 8 = 5. The zero fill matters
    // because depths below 8 are OR-ed in.
    const std::size_t row_bytes = (std::size_t(s.width) * std::size_t(channels * s.bit_depth) + 7) / 8;
    std::vector<std::vector<png_byte>> rows(std::size_t(s.height), std::vector<png_byte>(row_bytes, 0));
    for (int y = 0; y < s.height; ++y) {
        png_byte* row = rows[std::size_t(y)].data();
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < channels; ++c) {
                std::uint32_t v = sample_at(x, y, c, s.bit_depth, s.seed);
                if (s.colour_type == 3) {
                    v %= std::uint32_t(palette_size);
                    // Every fifth diagonal takes one of the two highest indexes of the bit depth:
                    // with depth 4 and 10 palette entries, 15 or 14.
                    if (s.stray_index && (x + y) % 5 == 0)
                        v = std::uint32_t(levels - 1 - (x % 2));
                }
                const std::size_t bit = (std::size_t(x) * std::size_t(channels) + std::size_t(c)) * std::size_t(s.bit_depth);
                if (s.bit_depth == 16) {
                    row[bit / 8] = png_byte(v >> 8);
                    row[bit / 8 + 1] = png_byte(v);
                } else if (s.bit_depth == 8) {
                    row[bit / 8] = png_byte(v);
                } else {
                    // The leftmost pixel takes the highest bits: at depth 2, x = 5 starts at bit
                    // 10, so v moves up 8 - 2 - 2 = 4 places in byte 1.
                    row[bit / 8] |= png_byte(v << (8 - s.bit_depth - bit % 8));
                }
            }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // libpng keeps these row pointers without copying the pixels, so rows and pointers must live
    // until png_write_png returns.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string jpeg_bytes(const jpeg_recipe& s)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer; its final address and size are known only after
    // jpeg_finish_compress, and freeing it is left to the caller.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(s.width);
    cinfo.image_height = JDIMENSION(s.height);
    cinfo.input_components = s.components;
    cinfo.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    if (s.components == 4)
        jpeg_set_colorspace(&cinfo, s.ycck ? JCS_YCCK : JCS_CMYK);
    jpeg_set_quality(&cinfo, s.quality, TRUE);
    // Comes after jpeg_set_colorspace, which rewrites the sampling factors. In an RGB recipe 2 x 2
    // here, with the others at 1 x 1, stores the colour components at half width and height.
    if (s.components >= 3) {
        cinfo.comp_info[0].h_samp_factor = s.h_sampling;
        cinfo.comp_info[0].v_samp_factor = s.v_sampling;
    }
    // Builds the scan script from the component count and colour space, so those must be final
    // here.
    if (s.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = s.arithmetic ? TRUE : FALSE;
    cinfo.optimize_coding = s.optimise ? TRUE : FALSE;
    cinfo.restart_in_rows = s.restart_rows;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(s.width) * std::size_t(s.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < s.components; ++c)
                row[std::size_t(x * s.components + c)] = JSAMPLE(sample_at(x, y, c, 8, s.seed));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string with_exif(const std::string& jpeg, const exif_recipe& s)
{
    auto u16 = [&](std::string& b, std::uint32_t v) {
        if (s.big_endian) {
            b += char(v >> 8);
            b += char(v & 0xFF);
        } else {
            b += char(v & 0xFF);
            b += char(v >> 8);
        }
    };
    auto u32 = [&](std::string& b, std::uint32_t v) {
        if (s.big_endian) {
            u16(b, v >> 16);
            u16(b, v & 0xFFFF);
        } else {
            u16(b, v & 0xFFFF);
            u16(b, v >> 16);
        }
    };
    // A TIFF block with one directory entry: byte order mark and magic, the directory's offset 8,
    // the orientation tag with count 1, and 0 for no next directory. The explicit lengths keep the
    // embedded zero bytes.
    std::string tiff = s.big_endian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
    u32(tiff, 8);
    u16(tiff, 1);
    u16(tiff, 0x0112);
    u16(tiff, std::uint32_t(s.type));
    u32(tiff, 1);
    // A SHORT sits in the first two bytes of the four-byte value field in either byte order, so
    // the padding follows it.
    if (s.type == 3) {
        u16(tiff, std::uint32_t(s.orientation));
        u16(tiff, 0);
    } else {
        u32(tiff, std::uint32_t(s.orientation));
    }
    u32(tiff, 0);
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    std::string segment = "\xFF\xE1";
    // JPEG lengths are big-endian whatever the TIFF order, and count their own two bytes but not
    // the marker: 26 TIFF bytes and the 6-byte prefix give 34.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xFF);
    segment += payload;
    if (s.before_app0)
        return jpeg.substr(0, 2) + segment + jpeg.substr(2);
    // After the JFIF segment that starts the file.
    const std::size_t app0_end = 4 + ((std::size_t(std::uint8_t(jpeg[4])) << 8) | std::uint8_t(jpeg[5]));
    // The length at bytes 4 and 5 follows two two-byte markers and counts itself, so a length of
    // 16 puts the segment's end at 20.
    return jpeg.substr(0, app0_end) + segment + jpeg.substr(app0_end);
}

} // namespace quorvel::testing

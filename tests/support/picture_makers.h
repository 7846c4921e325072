#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Picture files made byte by byte or through the codec libraries, for the decoder tests.
// Every maker fills its pixels from `seed` so that no two variants look alike.
namespace quorvel::testing {

// A deterministic value in 0 .. 2^bits - 1 for pixel (x, y), channel c: gradients with noise.
std::uint32_t sample_at(int x, int y, int c, int bits, int seed);

struct png_recipe {
    int width = 37, height = 23;
    int colour_type = 2;  // PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bit_depth = 8;
    bool interlaced = false;
    int palette_size = 0;   // palette entries; 0: 2^bit_depth
    bool stray_index = false;  // some indexes past the palette
    bool transparency = false; // a tRNS chunk
    double gamma = 0;       // a gAMA chunk when not 0
    bool srgb = false;      // an sRGB chunk
    int filters = 0;        // PNG_FILTER_* the writer may choose from; 0: libpng's choice
    int idat_size = 0;      // IDAT chunks of at most this many bytes; 0: libpng's
    int seed = 1;
};
std::string png_bytes(const png_recipe& recipe);

struct jpeg_recipe {
    int width = 37, height = 23;
    int components = 3;   // 1 grey, 3 colour, 4 CMYK
    bool ycck = false;    // four components stored as YCCK
    int h_sampling = 2, v_sampling = 2;  // of the first component
    bool progressive = false;
    bool arithmetic = false;
    bool optimise = false;
    int restart_rows = 0;
    int quality = 80;
    int seed = 1;
};
std::string jpeg_bytes(const jpeg_recipe& recipe);

// An Exif block with the orientation tag, inserted after the start marker.
struct exif_recipe {
    int orientation = 1;
    bool big_endian = false;
    int type = 3;          // SHORT; 4 LONG
    bool before_app0 = true;
};
std::string with_exif(const std::string& jpeg, const exif_recipe& recipe);

struct targa_recipe {
    int width = 37, height = 23;
    int image_type = 2;   // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length
    int pixel_depth = 24;
    int map_first = 0, map_length = 0, map_depth = 24;
    int alpha_bits = 0;
    bool top_down = false;
    bool right_to_left = false;
    int id_length = 0;
    bool footer = false;  // the version 2 footer after the pixels
    bool packets_cross_rows = true;
    int seed = 1;
};
std::string targa_bytes(const targa_recipe& recipe);

struct bmp_recipe {
    int width = 37, height = 23;
    int header_size = 40;   // 12 (OS/2), 40, 52, 56, 108, 124
    int bit_count = 24;
    int compression = 0;    // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha for bit fields
    bool top_down = false;
    int colours_used = 0;   // 0: 2^bit_count for palettes
    bool rle_delta = false; // run-length data with position jumps
    bool rle_early_end = false;  // end of bitmap before the last row
    bool every_word = false;     // 256 x 256 holding all 65536 16-bit values
    int seed = 1;
};
std::string bmp_bytes(const bmp_recipe& recipe);

} // namespace quorvel::testing

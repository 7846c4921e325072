/*
 * Builds a list of named pictures in four formats, each encoded from a recipe that varies a few
 * settings such as depth, row order, compression or header. One function per format appends to the
 * shared list. Numbered seeds keep the recipes repeatable, and many of them follow the order of
 * the entries. Where the old path's reading is no fit reference, an entry also gets a truth: other
 * bytes that describe the picture as it should be read.
 */
#include "support/picture_corpus.h"

#include "support/picture_makers.h"

namespace quorvel::testing {

namespace {

// Gives a part of a picture's name, empty when the setting is off, so that a name lists only what
// is switched on.
std::string suffix(bool on, const char* text)
{
    return on ? text : "";
}

// Crosses colour types and depths with six variants: plain, transparency, two gammas, sRGB and
// interlaced. Palettes that are too short and extreme sizes follow.
void add_png(std::vector<corpus_picture>& out)
{
    struct depths {
        int colour_type;
        std::vector<int> bits;
    };
    // The 15 pairs of colour type and bit depth that PNG allows.
    const depths kinds[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    int seed = 1;
    for (const depths& kind : kinds)
        for (int bits : kind.bits)
            for (int variant = 0; variant < 6; ++variant) {
                png_recipe s;
                s.colour_type = kind.colour_type;
                s.bit_depth = bits;
                // Counted up before the skip below, so a skipped variant still uses a seed and the
                // later pictures keep theirs.
                s.seed = seed++;
                s.transparency = variant == 1 && (kind.colour_type == 0 || kind.colour_type == 2 || kind.colour_type == 3);
                s.gamma = variant == 2 ? 1.0 : variant == 3 ? 0.45455 : 0;
                s.srgb = variant == 4;
                s.interlaced = variant == 5;
                // Types 4 and 6 carry a full alpha channel and take no tRNS chunk, so variant 1
                // would only repeat the plain picture under the same name.
                if (variant == 1 && !s.transparency)
                    continue;
                const std::string name = "png type " + std::to_string(kind.colour_type) + " " + std::to_string(bits)
                                       + " bit" + suffix(s.transparency, " trns") + suffix(variant == 2, " gamma 1")
                                       + suffix(variant == 3, " gamma .45") + suffix(s.srgb, " srgb")
                                       + suffix(s.interlaced, " interlaced");
                out.push_back({name, picture_format::png, png_bytes(s)});
            }
    for (int bits : {1, 2, 4, 8}) {
        png_recipe s;
        s.colour_type = 3;
        s.bit_depth = bits;
        // Leaves at least one index without a palette entry: index 1 for one bit, where the
        // palette has one colour, and index 3 for two bits, where it has three.
        s.palette_size = bits == 1 ? 1 : 3;
        s.stray_index = true;
        s.seed = 50 + bits;
        out.push_back({"png palette short " + std::to_string(bits), picture_format::png, png_bytes(s)});
    }
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {1, 40}, {40, 1}, {300, 2}};
    for (auto size : sizes)
        for (int type : {0, 2, 3, 6}) {
            png_recipe s;
            s.width = size.w;
            s.height = size.h;
            s.colour_type = type;
            s.bit_depth = 8;
            s.seed = 70 + type;
            out.push_back({"png " + std::to_string(size.w) + "x" + std::to_string(size.h) + " type " + std::to_string(type),
                           picture_format::png, png_bytes(s)});
        }
}

// Encodes a list of recipes first, then wraps a few pictures in EXIF data to cover the
// orientations.
void add_jpeg(std::vector<corpus_picture>& out)
{
    struct variant {
        const char* name;
        jpeg_recipe recipe;
    };
    std::vector<variant> variants;
    auto v = [&](const char* name, auto change) {
        jpeg_recipe s;
        // The seed is the place in the list, 1 for the first entry, so a variant put in the middle
        // changes the pictures of those after it.
        s.seed = int(variants.size()) + 1;
        change(s);
        variants.push_back({name, s});
    };
    // Left at the recipe's defaults. The sampling variants below rely on these, as each sets only
    // the factors that differ.
    v("jpeg 4:2:0", [](jpeg_recipe&) {});
    v("jpeg 4:4:4", [](jpeg_recipe& s) { s.h_sampling = s.v_sampling = 1; });
    v("jpeg 4:2:2", [](jpeg_recipe& s) { s.v_sampling = 1; });
    v("jpeg 4:4:0", [](jpeg_recipe& s) { s.h_sampling = 1; });
    v("jpeg progressive", [](jpeg_recipe& s) { s.progressive = true; });
    v("jpeg progressive 4:4:4", [](jpeg_recipe& s) { s.progressive = true; s.h_sampling = s.v_sampling = 1; });
    v("jpeg arithmetic", [](jpeg_recipe& s) { s.arithmetic = true; });
    v("jpeg optimised", [](jpeg_recipe& s) { s.optimise = true; });
    v("jpeg restarts", [](jpeg_recipe& s) { s.restart_rows = 1; });
    v("jpeg quality 100", [](jpeg_recipe& s) { s.quality = 100; });
    v("jpeg quality 5", [](jpeg_recipe& s) { s.quality = 5; });
    v("jpeg grey", [](jpeg_recipe& s) { s.components = 1; });
    v("jpeg grey progressive", [](jpeg_recipe& s) { s.components = 1; s.progressive = true; });
    v("jpeg cmyk", [](jpeg_recipe& s) { s.components = 4; });
    v("jpeg ycck", [](jpeg_recipe& s) { s.components = 4; s.ycck = true; });
    v("jpeg 1x1", [](jpeg_recipe& s) { s.width = s.height = 1; });
    v("jpeg 17x9", [](jpeg_recipe& s) { s.width = 17; s.height = 9; });
    v("jpeg 300x2", [](jpeg_recipe& s) { s.width = 300; s.height = 2; });
    v("jpeg 64x48", [](jpeg_recipe& s) { s.width = 64; s.height = 48; });
    for (const variant& each : variants)
        out.push_back({each.name, picture_format::jpeg, jpeg_bytes(each.recipe)});

    // Every orientation, on a picture wider than high so that turns show.
    jpeg_recipe turned;
    turned.width = 29;
    turned.height = 13;
    turned.seed = 40;
    // Encoded once and shared, so the pictures made from it differ only in their EXIF data.
    const std::string plain = jpeg_bytes(turned);
    // EXIF defines orientations 1 to 8; 0 and 9 test the values just outside.
    for (int orientation = 0; orientation <= 9; ++orientation) {
        exif_recipe e;
        e.orientation = orientation;
        out.push_back({"jpeg orientation " + std::to_string(orientation), picture_format::jpeg, with_exif(plain, e)});
    }
    // The half turn and the two quarter turns again, with the EXIF data stored in other ways.
    for (int orientation : {3, 6, 8}) {
        exif_recipe e;
        e.orientation = orientation;
        e.big_endian = true;
        e.before_app0 = false;
        out.push_back({"jpeg orientation " + std::to_string(orientation) + " big-endian after app0",
                       picture_format::jpeg, with_exif(plain, e)});
        // Copied from e, so the EXIF data stays after APP0 although the name does not say so; only
        // the value's type and the byte order change.
        exif_recipe as_long = e;
        // Type 4 is a 32-bit LONG in TIFF, where the orientation is normally a 16-bit SHORT.
        as_long.type = 4;
        as_long.big_endian = false;
        out.push_back({"jpeg orientation " + std::to_string(orientation) + " as long", picture_format::jpeg,
                       with_exif(plain, as_long)});
    }
    // The copies keep the 29 by 13 size and the seed, so a turn shows in grey, CMYK and
    // progressive pictures too.
    jpeg_recipe turned_grey = turned;
    turned_grey.components = 1;
    out.push_back({"jpeg grey orientation 6", picture_format::jpeg, with_exif(jpeg_bytes(turned_grey), exif_recipe{6})});
    jpeg_recipe turned_cmyk = turned;
    turned_cmyk.components = 4;
    out.push_back({"jpeg cmyk orientation 5", picture_format::jpeg, with_exif(jpeg_bytes(turned_cmyk), exif_recipe{5})});
    jpeg_recipe turned_progressive = turned;
    turned_progressive.progressive = true;
    out.push_back({"jpeg progressive orientation 7", picture_format::jpeg,
                   with_exif(jpeg_bytes(turned_progressive), exif_recipe{7})});
}

// Image types 1, 2 and 3 are mapped, true-colour and grey; 9, 10 and 11 are the same with
// run-length packets.
void add_targa(std::vector<corpus_picture>& out)
{
    int seed = 1;
    // Takes the recipe by value, so the seed is set in a copy and the caller can change its own
    // recipe and add it again. The new entry is out.back() until the next add, which the truths
    // below rely on.
    auto add = [&](const std::string& name, targa_recipe s) {
        s.seed = seed++;
        out.push_back({name, picture_format::targa, targa_bytes(s)});
    };
    for (int type : {2, 10})
        for (int depth : {15, 16, 24, 32})
            for (int order = 0; order < 3; ++order) {
                targa_recipe s;
                s.image_type = type;
                s.pixel_depth = depth;
                // The alpha bits that go with each depth: 8 of 32, 1 of 16, and none for 15 or 24.
                s.alpha_bits = depth == 32 ? 8 : depth == 16 ? 1 : 0;
                s.top_down = order == 1;
                // Order 0 sets neither flag, and the two are not combined.
                s.right_to_left = order == 2;
                add("targa type " + std::to_string(type) + " " + std::to_string(depth) + " bit"
                        + (order == 1 ? " top-down" : order == 2 ? " right-to-left" : ""),
                    s);
            }
    for (int type : {3, 11})
        for (bool top : {false, true}) {
            targa_recipe s;
            s.image_type = type;
            s.pixel_depth = 8;
            s.top_down = top;
            add("targa grey type " + std::to_string(type) + suffix(top, " top-down"), s);
        }
    for (int type : {1, 9})
        for (int map_depth : {15, 16, 24, 32}) {
            targa_recipe s;
            s.image_type = type;
            s.pixel_depth = 8;
            s.map_depth = map_depth;
            s.map_length = 200;
            add("targa mapped type " + std::to_string(type) + " map " + std::to_string(map_depth), s);
            // The old path showed 15-bit maps as grey; the same entries read as 16 bits are the truth.
            if (map_depth == 15) {
                out.back().truth = out.back().bytes;
                // Byte 7 of the header is the size of a map entry in bits. Entries of 15 and 16
                // bits both take two bytes, so nothing else has to move.
                out.back().truth[7] = 16;
            }
        }
    {
        // The old path took entry 0 of the map for index 20; the truth pads the map from 0.
        targa_recipe s;
        s.image_type = 1;
        s.pixel_depth = 8;
        s.map_first = 20;
        s.map_length = 100;
        add("targa mapped first entry 20", s);
        std::string truth = out.back().bytes;
        // Bytes 3 and 5 are the low bytes of the map's first index and its length. Both numbers
        // fit in one byte, so the high bytes stay zero: first 20 and length 100 become first 0 and
        // length 120.
        truth[3] = 0;
        truth[5] = char(120);
        // Twenty filler entries of three bytes go right after the 18-byte header, which puts the
        // first real entry at index 20. This needs a 24-bit map and no identification field in
        // front of it.
        truth.insert(18, std::string(20 * 3, '\x7F'));
        out.back().truth = truth;
    }
    {
        targa_recipe s;
        s.pixel_depth = 32;
        // The fourth byte of each pixel is there, but the header declares none of it as alpha.
        s.alpha_bits = 0;
        add("targa 32 bit without alpha bits", s);
    }
    {
        targa_recipe s;
        s.id_length = 11;
        s.footer = true;
        add("targa identification and footer", s);
    }
    {
        targa_recipe s;
        s.image_type = 10;
        s.pixel_depth = 24;
        s.packets_cross_rows = false;
        add("targa packets within rows", s);
    }
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 40}, std::pair{300, 2}}) {
        targa_recipe s;
        s.width = w;
        s.height = h;
        add("targa " + std::to_string(w) + "x" + std::to_string(h), s);
        // Same size and settings as the picture just added, now packed; only the seed differs as
        // well.
        s.image_type = 10;
        add("targa rle " + std::to_string(w) + "x" + std::to_string(h), s);
    }
}

// Covers plain depths, old and new headers, short palettes, bit fields, run-length data and
// extreme sizes, in that order.
void add_bmp(std::vector<corpus_picture>& out)
{
    int seed = 1;
    // Headers after the 40-byte one were refused by the old path: the truth is the same
    // picture behind a 40-byte header.
    auto add = [&](const std::string& name, bmp_recipe s) {
        s.seed = seed++;
        out.push_back({name, picture_format::bmp, bmp_bytes(s)});
        if (s.header_size > 40) {
            // The seed is already in s, so the second encoding draws the same picture. Headers of
            // 12 and 40 bytes get no truth.
            s.header_size = 40;
            out.back().truth = bmp_bytes(s);
        }
    };
    for (int bits : {1, 4, 8, 24, 32})
        for (bool top : {false, true}) {
            bmp_recipe s;
            s.bit_count = bits;
            s.top_down = top;
            add("bmp " + std::to_string(bits) + " bit" + suffix(top, " top-down"), s);
        }
    for (int bits : {1, 4, 8, 24}) {
        bmp_recipe s;
        // The 12-byte OS/2 header, which has no field for the number of colours used.
        s.header_size = 12;
        s.bit_count = bits;
        add("bmp os/2 " + std::to_string(bits) + " bit", s);
    }
    for (int bits : {1, 4, 8}) {
        bmp_recipe s;
        s.bit_count = bits;
        // Fewer colours than the depth can index: 1 of 2, 5 of 16 and 5 of 256.
        s.colours_used = bits == 1 ? 1 : 5;
        add("bmp " + std::to_string(bits) + " bit short palette", s);
    }
    {
        bmp_recipe s;
        s.bit_count = 16;
        s.every_word = true;
        add("bmp 16 bit every word", s);
    }
    // Bit fields: 16-bit pictures with every word, 32-bit ones over the headers that hold masks.
    const std::vector<int> sixteen_headers = {40, 56, 124}, thirty_two_headers = {40, 56, 108, 124};
    const struct {
        int bits;
        const char* name;
        std::uint32_t r, g, b, a;
        // Refers to one of the two lists above, which have to outlive this table.
        const std::vector<int>& headers;
    } fields[] = {{16, "565", 0xF800, 0x07E0, 0x001F, 0, sixteen_headers},
                  {16, "555", 0x7C00, 0x03E0, 0x001F, 0, sixteen_headers},
                  {16, "1555", 0x7C00, 0x03E0, 0x001F, 0x8000, sixteen_headers},
                  {32, "argb", 0xFF0000, 0xFF00, 0xFF, 0xFF000000, thirty_two_headers},
                  {32, "xrgb", 0xFF0000, 0xFF00, 0xFF, 0, thirty_two_headers}};
    for (const auto& m : fields)
        for (int header : m.headers) {
            bmp_recipe s;
            s.bit_count = m.bits;
            // Compression 3 means bit fields: the masks say which bits of a pixel hold each
            // colour. With 565, 0xF800 is the top five bits, red.
            s.compression = 3;
            s.header_size = header;
            s.masks[0] = m.r;
            s.masks[1] = m.g;
            s.masks[2] = m.b;
            s.masks[3] = m.a;
            s.every_word = m.bits == 16;
            add("bmp " + std::to_string(m.bits) + " bit fields " + m.name + " header " + std::to_string(header), s);
        }
    // All of these are longer than 40 bytes, so each of the 12 pictures gets a truth.
    for (int header : {52, 56, 108, 124})
        for (int bits : {8, 24, 32}) {
            bmp_recipe s;
            s.header_size = header;
            s.bit_count = bits;
            add("bmp header " + std::to_string(header) + " " + std::to_string(bits) + " bit", s);
        }
    for (int bits : {4, 8})
        for (int variant = 0; variant < 4; ++variant) {
            bmp_recipe s;
            s.bit_count = bits;
            // BMP ties the packing to the depth: compression 1 is RLE for 8 bits, 2 is RLE for 4
            // bits.
            s.compression = bits == 8 ? 1 : 2;
            s.rle_delta = variant == 1;
            s.rle_early_end = variant == 2;
            // A run holds at most 255 pixels, so a row of 300 cannot be a single run.
            s.width = variant == 3 ? 300 : 37;
            add("bmp rle" + std::to_string(bits) + (variant == 1 ? " delta" : variant == 2 ? " early end" : "")
                    + (variant == 3 ? " wide" : ""),
                s);
        }
    // BMP rows are padded to four bytes. One pixel of 24 bits takes 3 bytes and 1 of padding; 300
    // pixels of one bit take 38 and 2.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 40}, std::pair{300, 2}})
        for (int bits : {1, 24}) {
            bmp_recipe s;
            s.width = w;
            s.height = h;
            s.bit_count = bits;
            add("bmp " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(bits) + " bit", s);
        }
}

} // namespace

// Builds the whole list anew on each call, in a fixed order: PNG, JPEG, Targa, BMP.
std::vector<corpus_picture> picture_corpus()
{
    std::vector<corpus_picture> corpus;
    add_png(corpus);
    add_jpeg(corpus);
    add_targa(corpus);
    add_bmp(corpus);
    return corpus;
}

} // namespace quorvel::testing

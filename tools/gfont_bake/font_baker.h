#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gfont_bake/baked_font.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace quorvel {

// Renders a TrueType or OpenType font through FreeType into baked sizes:
// white glyphs with the coverage in alpha, packed into one atlas per size.
class font_baker {
public:
    // The text sizes the board offers.
    static const std::vector<std::int32_t>& standard_sizes();
    // The bytes 32..255 that hold a Windows-1252 character (127 and the five
    // undefined bytes left out), each baked at the code the rasterizer looks up.
    static std::vector<std::int32_t> character_set();

    font_baker();
    ~font_baker();
    font_baker(const font_baker&) = delete;
    font_baker& operator=(const font_baker&) = delete;

    // False with a reason in error() when the file is missing or not a font FreeType reads.
    bool open(const std::string& path);
    bool bake(std::int32_t pixel_size, baked_size& size);
    bool bake_all(const std::vector<std::int32_t>& pixel_sizes, std::vector<baked_size>& sizes);

    const std::string& error() const { return error_; }

private:
    bool render(std::int32_t byte, baked_glyph& glyph);

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::string path_;
    std::string error_;
};

} // namespace quorvel

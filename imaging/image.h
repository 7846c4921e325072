#pragma once
#include <cstdint>
#include <string>

struct FIBITMAP;

namespace quorvel {

// A picture in memory: 0xAARRGGBB words, row 0 at the top, beside the codec's own bitmap.
// Loads and saves PNG, JPEG, Targa and BMP by the file name's extension.
class image {
public:
    image() = default;
    virtual ~image();
    image(const image&) = delete;
    image& operator=(const image&) = delete;

    bool create(int width, int height);
    bool load(const std::wstring& path);
    bool save(const std::wstring& path);
    void clear();

    // Extension already upper-cased; -1 when no supported format.
    static int format_from_extension(const std::wstring& extension);
    static std::wstring file_filter();

    // Takes ownership of a bitmap the library made, brings it to ordinary 24- or 32-bit
    // colour and fills the words from it. False (image empty, bitmap freed) when it cannot;
    // `path` only names the picture in the error log.
    bool adopt(FIBITMAP* dib, const std::wstring& path);

    // A picture of this many words or more is refused rather than allocated.
    static constexpr std::int64_t word_limit = std::int64_t(1) << 30;

    int width = 0;
    int height = 0;
    FIBITMAP* bitmap = nullptr;
    std::uint32_t* pixels = nullptr;
};

} // namespace quorvel

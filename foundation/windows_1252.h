#pragma once
// Text goes to 8 bits as Windows-1252: Latin-1 plus the typographic characters
// (quotes, dashes, euro...) that 1252 keeps at 128..159. The baker and the
// rasterizer share this one table, so a glyph is baked at the code it is looked up by;
// older project files written in 1252 are read through it too.
#include <cstdint>

namespace quorvel::windows_1252 {

// The character at each byte 128..159; 0 where Windows-1252 defines none.
inline constexpr char32_t upper_controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character a byte stands for; 0 for the five bytes 1252 leaves undefined.
constexpr char32_t character_of(std::uint8_t byte)
{
    return byte >= 128 && byte < 160 ? upper_controls[byte - 128] : byte;
}

// The byte that holds a character, or -1 when Windows-1252 has none for it.
// The C1 control codes U+0080..U+009F have none: their bytes hold other characters.
constexpr int byte_of(char32_t character)
{
    if (character < 128 || (character >= 160 && character <= 255))
        return static_cast<int>(character);
    if (character < 160)
        return -1;
    for (int i = 0; i < 32; ++i)
        if (upper_controls[i] == character)
            return 128 + i;
    return -1;
}

} // namespace quorvel::windows_1252

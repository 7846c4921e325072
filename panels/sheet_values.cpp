#include "panels/sheet_values.h"

#include "board/step_tables.h"

namespace quorvel {

std::uint8_t colour_byte(float component)
{
    const double scaled = static_cast<double>(component) * 255.0;
    // Also catches NaN: a colour read from a damaged project must not wrap around.
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(static_cast<int>(scaled));
}

float colour_component(unsigned byte)
{
    return static_cast<float>(static_cast<double>(byte) / 255.0);
}

std::wstring transparency_label(int index)
{
    const double percent = static_cast<double>(transparency_at(index)) * 100.0 + 0.5;
    return std::to_wstring(static_cast<int>(percent)) + L"%";
}

std::wstring text_size_label(int index)
{
    return std::to_wstring(text_size_at(index));
}

} // namespace quorvel

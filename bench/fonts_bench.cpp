// Start-up font loading and caption drawing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/text_encoding.h"
#include "imaging/gfont.h"
#include "imaging/text_rasterizer.h"

namespace {

using namespace quorvel;

// draw_caption_72 picks its font by index into this array, so a change of order changes which
// fonts are measured under its arguments.
const char* const font_files[] = {"angostura", "soulpapa", "steelfish", "venus", "vserif"};

std::wstring font_path(const char* name)
{
    return from_utf8(std::string(MW_FONT_FOLDER) + "/" + name + ".gfont");
}

void load_five_fonts(benchmark::State& state)
{
    for (auto _ : state) {
        for (const char* name : font_files) {
            // A new gfont for each name means every load starts from an empty object; making and
            // destroying it is part of the measured time.
            gfont font;
            if (!font.load(font_path(name)))
                state.SkipWithError("a baked font is missing; build the default target first");
            benchmark::DoNotOptimize(font.sizes);
        }
    }
}
BENCHMARK(load_five_fonts)->Unit(benchmark::kMillisecond);

// A 20-character caption at 72 pixels, as the board draws one per text block.
void draw_caption_72(benchmark::State& state)
{
    // Loaded ahead of the loop, so reading the file stays out of the drawing time.
    gfont font;
    if (!font.load(font_path(font_files[state.range(0)]))) {
        state.SkipWithError("a baked font is missing; build the default target first");
        return;
    }
    const std::wstring caption = L"Summer by the lake \u00e9";
    // Filled once only: from the second iteration on, the caption is drawn over its earlier copy.
    std::vector<std::uint32_t> pixels(1600 * 200, 0xFF204060u);
    pixel_surface surface{pixels.data(), 1600, 200};
    const bool shadow = state.range(1) != 0;
    for (auto _ : state) {
        draw_shadowed_text(caption, font, 72, surface, 10, 10, {1.0f, 0.8f, 0.2f, 1.0f}, 0.8f, shadow);
        benchmark::ClobberMemory();
    }
    state.SetLabel(font_files[state.range(0)]);
}
// Four runs, each font without and with shadow: {3, 1} draws venus shadowed.
BENCHMARK(draw_caption_72)->ArgsProduct({{0, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

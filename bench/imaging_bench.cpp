// Speed of the per-paint picture paths: masked blending, resampling and scaled drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "elements/blend_mask.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "imaging/image_library.h"
#include "imaging/rgba_buffer.h"

namespace {

using namespace quorvel;

void fill_cache(rgba_buffer& cache, int w, int h)
{
    cache.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = cache.at(x, y);
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(x + y);
            p[3] = 255;
        }
}

bool fill_picture(image& picture, int w, int h)
{
    if (!picture.create(w, h))
        return false;
    std::uint32_t* words = picture.mutable_words();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words[std::size_t(x) + std::size_t(y) * std::size_t(w)] =
                std::uint32_t(x * 7 + y) * 2654435761u | 0xFF000000u;
    return true;
}

// An 800 x 600 cache blended into a 1920 x 1080 board view, as on every mouse move.
void blend_800x600(benchmark::State& state)
{
    const auto mask = std::int32_t(state.range(0));
    rgba_buffer cache;
    fill_cache(cache, 800, 600);
    std::vector<std::uint32_t> words(1920 * 1080, 0xFF336699u);
    pixel_surface surface{words.data(), 1920, 1080};
    for (auto _ : state) {
        blend_into(cache, 560, 240, surface, mask, 4, 5);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(to_utf8(mask_type_label(mask)));
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(blend_800x600)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Radial at other strengths: "Extra Light" has no opaque core, so every pixel inside the
// circle is mixed; "Extra Strong" is mostly copied.
void blend_800x600_radial_by_scale(benchmark::State& state)
{
    const auto scale = std::int32_t(state.range(0));
    rgba_buffer cache;
    fill_cache(cache, 800, 600);
    std::vector<std::uint32_t> words(1920 * 1080, 0xFF336699u);
    pixel_surface surface{words.data(), 1920, 1080};
    for (auto _ : state) {
        blend_into(cache, 560, 240, surface, mask_radial, scale, 5);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(to_utf8(blend_scale_label(scale)));
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(blend_800x600_radial_by_scale)->Arg(0)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void resample_4000x3000_to_800x600(benchmark::State& state)
{
    image_library::start();
    image picture;
    if (!fill_picture(picture, 4000, 3000)) {
        state.SkipWithError("cannot create the picture");
        image_library::stop();
        return;
    }
    rgba_buffer cache;
    for (auto _ : state) {
        cache.resample_from(picture, 800, 600);
        benchmark::DoNotOptimize(cache.bytes.get());
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    picture.clear();
    image_library::stop();
}
BENCHMARK(resample_4000x3000_to_800x600)->Unit(benchmark::kMillisecond);

void draw_scaled_4000x3000_to_800x600(benchmark::State& state)
{
    rgba_buffer source;
    fill_cache(source, 4000, 3000);
    std::vector<std::uint32_t> words(1920 * 1080, 0xFF336699u);
    pixel_surface surface{words.data(), 1920, 1080};
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.draw_scaled(surface, 560, 240, 800, 600));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(draw_scaled_4000x3000_to_800x600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Speed of the per-paint picture paths: masked blending, resampling and stretched drawing;
// memory of many blocks showing one picture file.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "elements/blend_mask.h"
#include "elements/image_block.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_window.h"
#include "imaging/resampled_picture.h"

namespace {

using namespace quorvel;

void fill_cache(std::vector<std::uint32_t>& cache, int w, int h)
{
    cache.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cache[std::size_t(x + y * w)] = 0xFF000000u | std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8
                                          | std::uint32_t((x + y) & 0xFF);
}

picture_window whole(const std::vector<std::uint32_t>& words, int w, int h)
{
    return {words.data(), w, w, h, 0, 0, w, h};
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
    const mask_kind mask = mask_of_number(std::int32_t(state.range(0)));
    std::vector<std::uint32_t> cache;
    fill_cache(cache, 800, 600);
    std::vector<std::uint32_t> words(1920 * 1080, 0xFF336699u);
    pixel_surface surface{words.data(), 1920, 1080};
    for (auto _ : state) {
        blend_into(whole(cache, 800, 600), 560, 240, surface, mask, 4, 5);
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
    std::vector<std::uint32_t> cache;
    fill_cache(cache, 800, 600);
    std::vector<std::uint32_t> words(1920 * 1080, 0xFF336699u);
    pixel_surface surface{words.data(), 1920, 1080};
    for (auto _ : state) {
        blend_into(whole(cache, 800, 600), 560, 240, surface, mask_kind::radial, scale, 5);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(to_utf8(blend_scale_label(scale)));
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(blend_800x600_radial_by_scale)->Arg(0)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void resample_4000x3000_to_800x600(benchmark::State& state)
{
    image picture;
    if (!fill_picture(picture, 4000, 3000)) {
        state.SkipWithError("cannot create the picture");
        return;
    }
    for (auto _ : state) {
        resampled_picture cache;
        cache.assign(picture, 800, 600);
        cache.prepare({0, 0, 800, 600}, {0, 0, 800, 600});
        benchmark::DoNotOptimize(cache.window().words);
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    picture.clear();
}
BENCHMARK(resample_4000x3000_to_800x600)->Unit(benchmark::kMillisecond);

// A picture shown stretched, as while its block is resized: the source held at its size.
void draw_stretched_4000x3000_to_800x600(benchmark::State& state)
{
    image picture;
    if (!fill_picture(picture, 4000, 3000)) {
        state.SkipWithError("cannot create the picture");
        return;
    }
    resampled_picture source;
    source.assign(picture, 4000, 3000);
    std::vector<std::uint32_t> words(1920 * 1080, 0xFF336699u);
    pixel_surface surface{words.data(), 1920, 1080};
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.draw_stretched(surface, 560, 240, 800, 600));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(draw_stretched_4000x3000_to_800x600)->Unit(benchmark::kMillisecond);


// Resident memory of the process in bytes.
std::int64_t resident_bytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// Twenty blocks showing one 2000 x 1500 PNG: through image blocks, which share the file's
// words, against twenty copies decoded one by one as every block once held its own.
// Counters: resident growth and the decoded picture's size, in MiB.
void blocks_on_one_file(benchmark::State& state)
{
    const bool shared = state.range(0) == 1;
    constexpr int blocks = 20;
    const std::string path = "imaging_bench_one_file.png";
    image picture;
    if (!fill_picture(picture, 2000, 1500) || !picture.save(from_utf8(path))) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    picture.clear();
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    double growth = 0;
    for (auto _ : state) {
        // Memory the other case freed would otherwise be taken again unseen.
        malloc_trim(0);
        const std::int64_t before = resident_bytes();
        std::vector<std::unique_ptr<image_block>> shown;
        std::vector<image> copies;
        for (int i = 0; i < blocks; ++i) {
            if (shared) {
                shown.push_back(std::make_unique<image_block>());
                shown.back()->load_file(from_utf8(path), 400 + 50 * i, 300);
            } else {
                copies.push_back(decode_picture(picture_format::png, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size()).picture);
            }
        }
        growth = double(resident_bytes() - before);
        benchmark::DoNotOptimize(shown.data());
        benchmark::DoNotOptimize(copies.data());
    }
    state.counters["rss_growth_MiB"] = growth / (1024.0 * 1024.0);
    state.counters["decoded_MiB"] = 2000.0 * 1500.0 * 4.0 / (1024.0 * 1024.0);
    std::remove(path.c_str());
}
BENCHMARK(blocks_on_one_file)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty-four different 800 x 600 PNG files, each shown by a block at its own size and drawn
// once onto a 1920 x 1080 board, as a project of photographs is opened and shown. Counters:
// resident growth per picture against one decoded picture (1.83 MiB), and their quotient.
void pictures_at_own_size(benchmark::State& state)
{
    constexpr int count = 24, w = 800, h = 600;
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        image picture;
        if (!fill_picture(picture, w, h)) {
            state.SkipWithError("cannot make the picture");
            return;
        }
        picture.mutable_words()[0] = 0xFF000000u | std::uint32_t(i);  // every file different
        paths.push_back("imaging_bench_own_size_" + std::to_string(i) + ".png");
        if (!picture.save(from_utf8(paths.back()))) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    std::vector<std::uint32_t> board(1920 * 1080, 0xFF336699u);
    pixel_surface surface{board.data(), 1920, 1080};
    double growth = 0;
    for (auto _ : state) {
        // Memory freed while the files were written would otherwise be taken again unseen.
        malloc_trim(0);
        const std::int64_t before = resident_bytes();
        std::vector<std::unique_ptr<image_block>> shown;
        for (int i = 0; i < count; ++i) {
            shown.push_back(std::make_unique<image_block>());
            if (!shown.back()->load_file(from_utf8(paths[std::size_t(i)]), 400 + 40 * i, 300 + 20 * i)) {
                state.SkipWithError("cannot read the picture");
                break;
            }
            shown.back()->draw(surface, 0, 0);
        }
        growth = double(resident_bytes() - before);
        benchmark::DoNotOptimize(shown.data());
    }
    const double decoded = double(w) * h * 4.0 / (1024.0 * 1024.0);
    state.counters["rss_growth_per_picture_MiB"] = growth / count / (1024.0 * 1024.0);
    state.counters["decoded_MiB"] = decoded;
    state.counters["growth_over_decoded"] = growth / count / (1024.0 * 1024.0) / decoded;
    for (const std::string& path : paths)
        std::remove(path.c_str());
}
BENCHMARK(pictures_at_own_size)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

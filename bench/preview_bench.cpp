// Previewing a 12-megapixel JPEG (4000 x 3000) in a square pane, from reading the file to the
// pane's pixels: decoded whole and fitted, as the preview did (`preview/whole/N`), against
// decoded at the smallest DCT scale that still covers the pane (`preview/reduced/N`), N being
// the pane's side. Counter `decoded_MiB` is the size of the words decoded. The picture is
// written to bench-boards/ in the current folder on first use.
//     bench/preview_bench [google benchmark options]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_encoding.h"
#include "imaging/display_picture.h"
#include "imaging/image.h"
#include "imaging/pixel_surface.h"
#include "imaging/resampled_picture.h"

namespace {

using namespace quorvel;

constexpr std::int32_t picture_width = 4000;
constexpr std::int32_t picture_height = 3000;

// Soft gradients and shapes with a little noise, as a photograph compresses.
std::string write_photo()
{
    const std::string path = "bench-boards/preview-12mp.jpg";
    if (std::filesystem::exists(path))
        return path;
    std::filesystem::create_directories("bench-boards");
    image picture;
    if (!picture.create(picture_width, picture_height))
        return "";
    std::uint32_t* words = picture.mutable_words();
    std::uint32_t noise = 12345;
    for (std::int32_t y = 0; y < picture_height; ++y)
        for (std::int32_t x = 0; x < picture_width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.006);
            const auto channel = [&](double base, double swing) {
                const double v = base + swing * wave + double(noise >> 28) - 8.0;
                return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            words[std::size_t(y) * picture_width + x] =
                channel(60 + 120.0 * y / picture_height, 40) | channel(110, 70) << 8 | channel(200 - 0.03 * x, 50) << 16;
        }
    return picture.save(from_utf8(path)) ? path : "";
}

void preview(benchmark::State& state, const std::string* path, bool reduced)
{
    const auto side = std::int32_t(state.range(0));
    std::vector<std::uint32_t> pane(std::size_t(side) * std::size_t(side));
    pixel_surface target{pane.data(), side, side};
    // The picture fitted into the square pane, as the preview places it.
    const std::int32_t shown_width = side, shown_height = side * picture_height / picture_width;
    double decoded_mib = 0;
    for (auto _ : state) {
        std::wstring log_entry;
        const display_picture shown = read_for_display(
            from_utf8(*path),
            [&](const picture_sides&) { return reduced ? picture_sides{shown_width, shown_height} : picture_sides(); },
            log_entry);
        if (shown.picture.empty()) {
            state.SkipWithError("cannot read the picture");
            break;
        }
        resampled_picture picture;
        picture.assign(shown.picture, shown.picture.width(), shown.picture.height());
        picture.draw_stretched(target, 0, (side - shown_height) / 2, shown_width, shown_height);
        benchmark::DoNotOptimize(pane.data());
        decoded_mib = double(shown.picture.width()) * shown.picture.height() * 4 / (1024.0 * 1024.0);
    }
    state.counters["decoded_MiB"] = decoded_mib;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    static const std::string path = write_photo();
    if (path.empty()) {
        std::fprintf(stderr, "cannot write the picture\n");
        return 1;
    }
    for (const bool reduced : {false, true})
        benchmark::RegisterBenchmark(reduced ? "preview/reduced" : "preview/whole", preview, &path, reduced)
            ->Arg(400)
            ->Arg(800)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

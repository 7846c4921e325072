// A board of ten 12-megapixel JPEGs (4000 x 3000) each placed at 800 x 600: opening it as the
// window does, each photograph decoded at the DCT reduction that covers its placement
// (`open/reduced`), against every photograph decoded whole (`open/whole`, as the headless
// exporter reads), and exporting it to BMP from either board (`export/*`). Counter
// `MiB_held` is the growth of resident memory while the opened board is held. Run from the
// build folder; the photographs and the project are written to bench-boards/ on first use.
//     bench/photo_board_bench [google benchmark options]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "board/board_document.h"
#include "board/board_export.h"
#include "board/board_fonts.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"

namespace {

using namespace quorvel;

constexpr int photo_count = 10;
constexpr std::int32_t photo_width = 4000, photo_height = 3000;

double resident_mib()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Soft gradients and shapes with a little noise, as a photograph compresses; each seed gives
// other pixels, so no two files share their decoded words.
bool write_photo(const std::string& path, int seed)
{
    if (std::filesystem::exists(path))
        return true;
    image picture;
    if (!picture.create(photo_width, photo_height))
        return false;
    std::uint32_t* words = picture.mutable_words();
    std::uint32_t noise = 12345u + std::uint32_t(seed);
    for (std::int32_t y = 0; y < photo_height; ++y)
        for (std::int32_t x = 0; x < photo_width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double wave = std::sin(x * 0.004 + seed) * std::cos(y * 0.006 - seed);
            const auto channel = [&](double base, double swing) {
                const double v = base + swing * wave + double(noise >> 28) - 8.0;
                return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            words[std::size_t(y) * photo_width + x] = channel(60 + 120.0 * y / photo_height, 40)
                                                     | channel(110 + 8 * seed, 70) << 8
                                                     | channel(200 - 0.03 * x, 50) << 16;
        }
    return picture.save(from_utf8(path));
}

// bench-boards/photos.moodwall: 4096 x 1280, the photographs in two rows of five.
std::string write_project()
{
    const std::string project = "bench-boards/photos.moodwall";
    std::filesystem::create_directories("bench-boards");
    board_document board;
    board.board_width = 4096;
    board.board_height = 1280;
    for (int i = 0; i < photo_count; ++i) {
        const std::string name = "bench-boards/photo-" + std::to_string(i) + ".jpg";
        if (!write_photo(name, i))
            return "";
        auto block = std::make_unique<image_block>();
        block->set_file(absolute_path(from_utf8(name)));
        image_settings placed;
        placed.left = 10 + 816 * (i % 5);
        placed.top = 20 + 640 * (i / 5);
        placed.right = placed.left + 800;
        placed.bottom = placed.top + 600;
        block->apply(placed);
        board.image_blocks->append(std::move(block));
    }
    return save_project(board, from_utf8(project)) ? project : "";
}

bool open_board(board_document& board, const board_fonts& fonts, const std::string& project, picture_detail detail)
{
    project_reading reading;
    reading.pictures = detail;
    return read_project_file(board, fonts, from_utf8(project), reading).read;
}

void open(benchmark::State& state, const std::string* project, picture_detail detail)
{
    board_fonts fonts;
    double grown = 0;
    for (auto _ : state) {
        // Memory freed by the run before goes back to the system, so this one's growth shows.
        malloc_trim(0);
        const double before = resident_mib();
        board_document board;
        if (!open_board(board, fonts, *project, detail)) {
            state.SkipWithError("cannot read the board");
            break;
        }
        grown = resident_mib() - before;
    }
    state.counters["MiB_held"] = grown;
}

void export_board(benchmark::State& state, const std::string* project, picture_detail detail)
{
    board_fonts fonts;
    board_document board;
    if (!open_board(board, fonts, *project, detail)) {
        state.SkipWithError("cannot read the board");
        return;
    }
    for (auto _ : state)
        if (!export_image(board, L"bench-boards/photos-export.bmp")) {
            state.SkipWithError("cannot export the board");
            break;
        }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    static const std::string project = write_project();
    if (project.empty()) {
        std::fprintf(stderr, "cannot write the board\n");
        return 1;
    }
    const std::pair<const char*, picture_detail> ways[] = {{"reduced", picture_detail::shown},
                                                           {"whole", picture_detail::whole}};
    for (const auto& [name, detail] : ways) {
        benchmark::RegisterBenchmark((std::string("open/") + name).c_str(), open, &project, detail)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("export/") + name).c_str(), export_board, &project, detail)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

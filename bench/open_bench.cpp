// What a user waits for when opening a project: from the project file to the board shown,
// that is reading the file, decoding the pictures, the blocks' caches, composing the board
// and the view's first pixels at fit in a 1920 x 1080 view. Two ways in the same run:
//   open/then/*  as opening was before any speed work: each picture decoded in turn by
//                FreeImage into its 24-bit bitmap, the words copied out, the block's cache
//                built twice, the whole board composed and scaled down to the view;
//   open/now/*   as the window opens a project now: the pictures decoded on every core, the
//                board put in place through the edits, and the view composing what it shows.
// Time is wall time; CPU counts every thread of the process. Run from the build folder (the
// fonts are read from data/fonts/); the boards are written to bench-boards/ there on first use.
//     bench/open_bench [--large] [google benchmark options]
// Beside them, png_decode/*: one of the board's pictures decoded from memory by libpng row by
// row against inflated in one piece (CPU of the calling thread).
// --large adds the 4096 x 4096 board (fifty 1600 x 1200 pictures). Counter `MiB_per_picture`
// is the growth of resident memory per picture while the board is shown, against the
// picture's 32-bit decoded size in `decoded_MiB`.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "bench_boards.h"
#include "bench_flags.h"
#include "board/board_document.h"
#include "board/board_edits.h"
#include "board/board_fonts.h"
#include "board/board_notices.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/config_document.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_decoder.h"
#include "view/board_view.h"
#include "view/view_geometry.h"
#include "view/view_scaler.h"

namespace {

using namespace quorvel;

constexpr std::int32_t view_w = 1920;
constexpr std::int32_t view_h = 1080;

std::wstring font_folder()
{
    return join_path(L"data/fonts/", current_folder());
}

double resident_mib()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class no_notices final : public board_notices {
public:
    void board_changed(const board_change&) override {}
};

// A picture as opening read it then: FreeImage's own bitmap first, then the words copied
// out of it row by row.
image freeimage_picture(const std::wstring& path)
{
    const std::string name = path_to_bytes(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.c_str(), 0);
    FIBITMAP* dib = FreeImage_Load(format, name.c_str(), format == FIF_JPEG ? JPEG_EXIFROTATE : 0);
    if (!dib)
        return image();
    if (FreeImage_GetBPP(dib) != 24 && FreeImage_GetBPP(dib) != 32) {
        FIBITMAP* converted = FreeImage_ConvertTo32Bits(dib);
        FreeImage_Unload(dib);
        dib = converted;
    }
    const int w = int(FreeImage_GetWidth(dib)), h = int(FreeImage_GetHeight(dib));
    const unsigned bytes = FreeImage_GetBPP(dib) / 8;
    std::unique_ptr<std::uint32_t[]> words(new std::uint32_t[std::size_t(w) * h]);
    for (int y = 0; y < h; ++y) {
        const BYTE* in = FreeImage_GetScanLine(dib, h - 1 - y);
        std::uint32_t* out = words.get() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x, in += bytes)
            out[x] = std::uint32_t(in[FI_RGBA_BLUE]) | std::uint32_t(in[FI_RGBA_GREEN]) << 8 |
                     std::uint32_t(in[FI_RGBA_RED]) << 16;
    }
    FreeImage_Unload(dib);
    return image::adopt(std::move(words), w, h, false);
}

// The cache a block kept then at its own size: the picture copied into bytes of red, green,
// blue and alpha, the buffer before it let go first.
void build_old_cache(std::unique_ptr<std::uint8_t[]>& cache, const image& picture)
{
    cache.reset();
    const std::size_t count = std::size_t(picture.width()) * std::size_t(picture.height());
    cache.reset(new std::uint8_t[count * 4]);
    std::uint8_t* out = cache.get();
    const std::uint32_t* in = picture.words();
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        out[0] = std::uint8_t(in[i] >> 16);
        out[1] = std::uint8_t(in[i] >> 8);
        out[2] = std::uint8_t(in[i]);
        out[3] = std::uint8_t(in[i] >> 24);
    }
}

// Everything a shown board holds: the document, its caches then, the view and the screen.
struct shown_board {
    board_document board;
    std::vector<std::unique_ptr<std::uint8_t[]>> old_caches;
    std::vector<std::uint32_t> composed;
    board_view view;
    std::vector<std::uint32_t> screen_words = std::vector<std::uint32_t>(std::size_t(view_w) * view_h);
};

view_geometry geometry_for(const board_document& board)
{
    view_geometry geometry;
    geometry.set_board(board.board_width, board.board_height);
    geometry.set_view(view_w, view_h);
    geometry.show_first();
    return geometry;
}

// Opening then: every picture decoded in turn, its cache built twice (once as the block read
// its file, once as it took its placement), then the whole board composed and scaled down.
bool open_then(shown_board& shown, const board_fonts& fonts, const std::string& project)
{
    config_document document;
    if (!document.load(from_utf8(project), project_file_limit))
        return false;
    const config_element& root = document.root;
    board_document& board = shown.board;
    board.board_width = root.find_property(L"width")->as_int();
    board.board_height = root.find_property(L"height")->as_int();
    board.background = static_cast<std::uint32_t>(root.find_property(L"background")->as_int());
    if (!board.image_blocks->load(root) || !board.text_blocks->load(root, fonts.font_table))
        return false;
    for (const auto& block : board.image_blocks->blocks()) {
        image picture = freeimage_picture(block->file());
        if (picture.empty())
            return false;
        shown.old_caches.emplace_back();
        build_old_cache(shown.old_caches.back(), picture);
        build_old_cache(shown.old_caches.back(), picture);
        block->set_picture(std::move(picture));
    }
    const std::int32_t w = board.board_width, h = board.board_height;
    shown.composed.resize(std::size_t(w) * std::size_t(h));
    pixel_surface whole{shown.composed.data(), w, h};
    board.compose(whole, 0, 0, selection_frames::shown);
    const view_geometry geometry = geometry_for(board);
    pixel_surface screen{shown.screen_words.data(), view_w, view_h};
    scale_view(geometry, board_pixels{shown.composed.data(), w, h, 0, 0}, screen, {0, 0, view_w, view_h},
               board_view::surround);
    return true;
}

// Opening now, as the window does it: the project read (the pictures on every core), the
// board put in place through the edits, and the view's first update at the first zoom.
bool open_now(shown_board& shown, const board_fonts& fonts, const std::string& project)
{
    board_document opened;
    project_reading reading;
    reading.missing = missing_pictures::kept;
    if (!read_project_file(opened, fonts, from_utf8(project), reading).read)
        return false;
    no_notices notices;
    board_edits edits(shown.board, notices);
    edits.replace_board(opened, true);
    const view_geometry geometry = geometry_for(shown.board);
    pixel_surface screen{shown.screen_words.data(), view_w, view_h};
    shown.view.forget();
    return !shown.view.update(shown.board, edits.selection(), geometry, screen).empty();
}

enum class opening { then, now };

struct prepared {
    std::string project;
    std::size_t pictures = 0;
    double decoded_mib = 0;
};

prepared prepare(const bench::board_request& request)
{
    prepared out;
    std::string error;
    out.project = bench::write_board("bench-boards", request, error);
    if (out.project.empty()) {
        std::fprintf(stderr, "cannot write the board: %s\n", error.c_str());
        std::exit(1);
    }
    config_document document;
    document.load(from_utf8(out.project), project_file_limit);
    for (std::size_t i = 0; i < document.root.child_count(); ++i)
        if (const config_property* type = document.root.child_at(i).find_property(L"type"))
            out.pictures += type->value == L"image_block" ? 1 : 0;
    const bool large = request.board == bench::board_kind::large;
    out.decoded_mib = large ? 1600.0 * 1200 * 4 / (1024 * 1024) : 800.0 * 600 * 4 / (1024 * 1024);
    return out;
}

void open_board(benchmark::State& state, const prepared* board, opening how)
{
    board_fonts fonts;
    std::wstring error;
    if (!fonts.load(font_folder(), error)) {
        state.SkipWithError("cannot read the fonts (run from the build folder)");
        return;
    }
    double grown = 0;
    for (auto _ : state) {
        // Memory freed by the run before goes back to the system, so this one's growth shows.
        state.PauseTiming();
        malloc_trim(0);
        const double before = resident_mib();
        state.ResumeTiming();
        auto shown = std::make_unique<shown_board>();
        const bool opened = how == opening::then ? open_then(*shown, fonts, board->project)
                                                 : open_now(*shown, fonts, board->project);
        if (!opened) {
            state.SkipWithError("cannot read the board");
            break;
        }
        benchmark::DoNotOptimize(shown->screen_words.data());
        state.PauseTiming();
        grown = resident_mib() - before;
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["MiB_per_picture"] = grown / double(board->pictures);
    state.counters["decoded_MiB"] = board->decoded_mib;
}

// One of the board's PNG pictures decoded from its bytes in memory, by libpng row by row or
// inflated in one piece.
void decode_png(benchmark::State& state, const prepared* board, bool in_one_piece)
{
    const std::string path = board->project.substr(0, board->project.rfind('.')) + "-01.png";
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    decode_options options;
    options.png_in_one_piece = in_one_piece;
    for (auto _ : state) {
        const decode_result decoded =
            decode_picture(picture_format::png, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), options);
        if (decoded.picture.empty()) {
            state.SkipWithError(("cannot decode " + path).c_str());
            break;
        }
    }
}

void add(const char* name, const prepared* board, opening how, int iterations)
{
    auto* added = benchmark::RegisterBenchmark(name, open_board, board, how)
                      ->MeasureProcessCPUTime()
                      ->Unit(benchmark::kMillisecond);
    if (iterations)
        added->Iterations(iterations);
}

} // namespace

int main(int argc, char** argv)
{
    const bool large = bench::take_flag(argc, argv, "--large");
    benchmark::Initialize(&argc, argv);

    static const prepared reference = prepare({bench::board_kind::reference, bench::picture_kind::photo, "png"});
    static const prepared reference_jpeg = prepare({bench::board_kind::reference, bench::picture_kind::photo, "jpg"});
    benchmark::RegisterBenchmark("png_decode/by_rows/reference", decode_png, &reference, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("png_decode/one_piece/reference", decode_png, &reference, true)
        ->Unit(benchmark::kMillisecond);
    add("open/then/reference", &reference, opening::then, 0);
    add("open/now/reference", &reference, opening::now, 0);
    add("open/then/reference-jpg", &reference_jpeg, opening::then, 0);
    add("open/now/reference-jpg", &reference_jpeg, opening::now, 0);
    if (large) {
        static const prepared big = prepare({bench::board_kind::large, bench::picture_kind::photo, "png"});
        benchmark::RegisterBenchmark("png_decode/by_rows/large", decode_png, &big, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("png_decode/one_piece/large", decode_png, &big, true)->Unit(benchmark::kMillisecond);
        add("open/then/large", &big, opening::then, 2);
        add("open/now/large", &big, opening::now, 2);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Speed and memory of opening a project: the pictures decoded one after another through
// FreeImage as opening did at first (the baseline), one after another through the decoders
// in use, and as opening reads them now, on every core. Run from the build folder (the fonts
// are read from data/fonts/); the boards are written to bench-boards/ there on first use.
//     bench/open_bench [--large] [google benchmark options]
// --large adds the 4096 x 4096 board (fifty 1600 x 1200 pictures). Counter `MiB_per_picture`
// is the growth of resident memory per picture while the board is held, against the picture's
// 32-bit decoded size in `decoded_MiB`.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "bench_boards.h"
#include "bench_flags.h"
#include "board/board_document.h"
#include "board/board_fonts.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/config_document.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"

namespace {

using namespace quorvel;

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

// A picture as opening read it before: FreeImage's own bitmap first, then the words
// copied out of it row by row.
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

enum class opening { freeimage, one_by_one, now };

// Opening as it was: each block's picture decoded in turn on one thread, through FreeImage
// (as before the decoders of our own) or through the decoders in use.
bool open_in_turn(board_document& board, const board_fonts& fonts, const std::string& project, opening how)
{
    config_document document;
    if (!document.load(from_utf8(project), project_file_limit))
        return false;
    const config_element& root = document.root;
    board.board_width = root.find_property(L"width")->as_int();
    board.board_height = root.find_property(L"height")->as_int();
    if (!board.image_blocks->load(root) || !board.text_blocks->load(root, fonts.font_table))
        return false;
    for (const auto& block : board.image_blocks->blocks()) {
        if (how == opening::one_by_one) {
            if (!block->load_picture(block->file()))
                return false;
            continue;
        }
        image picture = freeimage_picture(block->file());
        if (picture.empty())
            return false;
        block->set_picture(std::move(picture));
    }
    return true;
}

bool open_board_file(board_document& board, const board_fonts& fonts, const std::string& project, opening how)
{
    if (how != opening::now)
        return open_in_turn(board, fonts, project, how);
    return read_project_file(board, fonts, from_utf8(project), project_reading()).read;
}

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
        malloc_trim(0);
        const double before = resident_mib();
        board_document document;
        if (!open_board_file(document, fonts, board->project, how)) {
            state.SkipWithError("cannot read the board");
            break;
        }
        grown = resident_mib() - before;
    }
    state.counters["MiB_per_picture"] = grown / double(board->pictures);
    state.counters["decoded_MiB"] = board->decoded_mib;
}

} // namespace

int main(int argc, char** argv)
{
    const bool large = bench::take_flag(argc, argv, "--large");
    benchmark::Initialize(&argc, argv);

    static const prepared reference = prepare({bench::board_kind::reference, bench::picture_kind::photo, "png"});
    static const prepared reference_jpeg = prepare({bench::board_kind::reference, bench::picture_kind::photo, "jpg"});
    const std::pair<const char*, opening> ways[] = {
        {"freeimage", opening::freeimage}, {"one_by_one", opening::one_by_one}, {"all_cores", opening::now}};
    for (const auto& [name, how] : ways) {
        benchmark::RegisterBenchmark((std::string("open/") + name + "/reference").c_str(), open_board, &reference, how)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("open/") + name + "/reference-jpg").c_str(), open_board,
                                     &reference_jpeg, how)
            ->Unit(benchmark::kMillisecond);
    }
    if (large) {
        static const prepared big = prepare({bench::board_kind::large, bench::picture_kind::photo, "png"});
        for (const auto& [name, how] : ways)
            benchmark::RegisterBenchmark((std::string("open/") + name + "/large").c_str(), open_board, &big, how)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

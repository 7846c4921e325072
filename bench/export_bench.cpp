// Speed of the headless export of the reference board: the PNG encoder alone and the whole
// export (fonts, project, composing, writing), each against the FreeImage path it replaced,
// which is kept here as the baseline. Run from the build folder (the fonts are read from
// data/fonts/); the boards are written to bench-boards/ there on first use.
//     bench/export_bench [--large] [google benchmark options]
// --large adds the 4096 x 4096 board (one iteration each; slow).
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_boards.h"
#include "bench_flags.h"
#include "board/board_document.h"
#include "board/board_export.h"
#include "board/board_fonts.h"
#include "board/export_file.h"
#include "board/project_file.h"
#include "elements/image_block_list.h"
#include "elements/text_block_list.h"
#include "foundation/path_functions.h"
#include "foundation/text_encoding.h"
#include "imaging/picture_writer.h"

namespace {

using namespace quorvel;

// Collects the encoder's output in memory, so encode_libpng times encoding without any disk
// writing, just as encode_freeimage does with a FreeImage memory stream.
class memory_sink : public byte_sink {
public:
    std::vector<unsigned char> bytes;

protected:
    // Appends each piece after the last, so the bytes stay in the order the encoder hands them
    // over. It reports success every time and leaves the error string untouched.
    bool put(const void* data, std::size_t size, std::string&) override
    {
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
        return true;
    }
};

std::wstring font_folder()
{
    // The relative path is resolved against the current folder, which is why the program has to be
    // started from the build folder.
    return join_path(L"data/fonts/", current_folder());
}

// The export as it was: a 24-bit FreeImage bitmap beside the words, the words written back
// into it row by row, and FreeImage's PNG writer (zlib level 6, default filters).
bool old_export(board_document& board, const std::string& path)
{
    const std::int32_t w = board.board_width, h = board.board_height;
    // The width is widened before multiplying, so the product is worked out in std::size_t rather
    // than 32 bits. The trailing () clears the words to zero before composing.
    std::unique_ptr<std::uint32_t[]> words(new std::uint32_t[std::size_t(w) * h]());
    FIBITMAP* dib = FreeImage_Allocate(w, h, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!dib)
        return false;
    pixel_surface surface{words.get(), w, h};
    board.compose(surface, 0, 0, selection_frames::hidden);
    for (std::int32_t y = 0; y < h; ++y) {
        BYTE* out = FreeImage_GetScanLine(dib, h - 1 - y);
        const std::uint32_t* in = words.get() + std::size_t(y) * w;
        for (std::int32_t x = 0; x < w; ++x, out += 3) {
            // Blue is the word's lowest byte, then green, then red; the top byte is dropped.
            // 0xFF112233 gives blue 0x33, green 0x22 and red 0x11. The FI_RGBA constants give each
            // channel's place within the three bytes.
            out[FI_RGBA_BLUE] = BYTE(in[x]);
            out[FI_RGBA_GREEN] = BYTE(in[x] >> 8);
            out[FI_RGBA_RED] = BYTE(in[x] >> 16);
        }
    }
    // The result is held back so that the bitmap is freed whether or not the save worked.
    const bool saved = FreeImage_Save(FIF_PNG, dib, path.c_str(), 0);
    FreeImage_Unload(dib);
    return saved;
}

// A board's project path and its finished pixels, made once before any timing. The words lie row
// by row without gaps, so pixel (x, y) is at y * width + x; the encoders rely on that.
struct prepared_board {
    std::string project;
    std::vector<std::uint32_t> words;  // composed
    std::int32_t width = 0, height = 0;
};

// Writes the board or reuses its files, then reads and composes it once. The document and fonts
// die on return and only pixels are handed back, so no decoded picture stays held and the later
// export benchmarks decode the files again. Any failure ends the program with status 1, as nothing
// could be measured.
prepared_board prepare(const bench::board_request& request)
{
    prepared_board prepared;
    std::string error;
    prepared.project = bench::write_board("bench-boards", request, error);
    if (prepared.project.empty()) {
        std::fprintf(stderr, "cannot write the board: %s\n", error.c_str());
        std::exit(1);
    }
    board_fonts fonts;
    std::wstring font_error;
    board_document board;
    if (!fonts.load(font_folder(), font_error) || !load_project(board, fonts, from_utf8(prepared.project))) {
        std::fprintf(stderr, "cannot read %s (run from the build folder)\n", prepared.project.c_str());
        std::exit(1);
    }
    prepared.width = board.board_width;
    prepared.height = board.board_height;
    prepared.words.resize(std::size_t(prepared.width) * prepared.height);
    pixel_surface surface{prepared.words.data(), prepared.width, prepared.height};
    board.compose(surface, 0, 0, selection_frames::hidden);
    return prepared;
}

// Times FreeImage's PNG encoder alone: the bitmap is filled before the loop, whereas old_export
// pays for that conversion as part of the export.
void encode_freeimage(benchmark::State& state, const prepared_board* board)
{
    const std::int32_t w = board->width, h = board->height;
    FIBITMAP* dib = FreeImage_Allocate(w, h, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    for (std::int32_t y = 0; y < h; ++y) {
        BYTE* out = FreeImage_GetScanLine(dib, h - 1 - y);
        for (std::int32_t x = 0; x < w; ++x, out += 3) {
            const std::uint32_t word = board->words[std::size_t(y) * w + x];
            out[FI_RGBA_BLUE] = BYTE(word);
            out[FI_RGBA_GREEN] = BYTE(word >> 8);
            out[FI_RGBA_RED] = BYTE(word >> 16);
        }
    }
    DWORD size = 0;
    for (auto _ : state) {
        FIMEMORY* memory = FreeImage_OpenMemory();
        FreeImage_SaveToMemory(FIF_PNG, dib, memory, 0);
        // After the save the stream's position is at its end, so it gives the encoded size. Each
        // pass overwrites it, leaving the size of one file and not a sum.
        size = DWORD(FreeImage_TellMemory(memory));
        FreeImage_CloseMemory(memory);
    }
    FreeImage_Unload(dib);
    state.counters["bytes"] = double(size);
}

void encode_libpng(benchmark::State& state, const prepared_board* board)
{
    // A copy, because the surface takes a pointer to writable words while the prepared board is
    // const and shared with the other benchmarks.
    std::vector<std::uint32_t> words = board->words;
    std::size_t size = 0;
    for (auto _ : state) {
        // The rows and the sink are made anew on each pass, so every encode starts at the top of
        // the board with an empty output.
        surface_rows rows(pixel_surface{words.data(), board->width, board->height});
        memory_sink sink;
        // Room for 8,388,608 bytes, so that growing the vector does not disturb the timing. The
        // reference board is 1920 * 1080 * 3 = 6,220,800 bytes before compression, and noisy
        // pictures shrink little.
        sink.bytes.reserve(8u << 20);
        std::string reason;
        if (!write_png(rows, sink, false, reason))
            state.SkipWithError(reason.c_str());
        size = sink.bytes.size();
    }
    state.counters["bytes"] = double(size);
}

// Everything the headless exporter does: fonts, project, composing, writing the file.
void whole_export(benchmark::State& state, const prepared_board* board, bool old)
{
    // The two paths write to different files, so the size read at the end belongs to the path that
    // was measured.
    const std::string output = "bench-boards/export-" + std::string(old ? "old" : "new") + ".png";
    for (auto _ : state) {
        board_fonts fonts;
        std::wstring error;
        board_document document;
        if (!fonts.load(font_folder(), error) || !load_project(document, fonts, from_utf8(board->project))) {
            state.SkipWithError("cannot read the board");
            // Marking the run as skipped does not leave a range-based loop, so the break has to.
            break;
        }
        const bool written = old ? old_export(document, output) : export_image(document, from_utf8(output));
        if (!written) {
            state.SkipWithError("cannot export");
            break;
        }
    }
    state.counters["bytes"] = double(file_size(from_utf8(output)));
}

// The export's parts one by one, to see where its time goes: fonts, the project (picture
// files read and decoded), composing into a fresh board, and the PNG file written.
enum class export_part { fonts, project, compose, file };

// Times one part per benchmark, with whatever that part needs made ready before the loop. The
// fonts are loaded beforehand for all four parts, the project only for composing.
void export_parts(benchmark::State& state, const prepared_board* board, export_part part)
{
    const std::wstring output = from_utf8("bench-boards/export-part.png");
    board_fonts fonts;
    std::wstring error;
    board_document document;
    // Only composing keeps the pictures: held anywhere, they would not be decoded again.
    if (!fonts.load(font_folder(), error)
        || (part == export_part::compose && !load_project(document, fonts, from_utf8(board->project)))) {
        state.SkipWithError("cannot read the board");
        return;
    }
    // Pixels for the file part, taken from the prepared board so that writing is timed without
    // composing. The copy is made outside the loop and costs the other parts no measured time.
    std::vector<std::uint32_t> composed = board->words;
    for (auto _ : state) {
        switch (part) {
        case export_part::fonts: {
            // Destroyed at the end of the case, so freeing the fonts counts towards the time as
            // well.
            board_fonts again;
            benchmark::DoNotOptimize(again.load(font_folder(), error));
            break;
        }
        case export_part::project: {
            // A new document each pass; when it goes, its pictures are released, and the next pass
            // has to read and decode them again.
            board_document again;
            benchmark::DoNotOptimize(load_project(again, fonts, from_utf8(board->project)));
            break;
        }
        case export_part::compose: {
            // Allocated within the timing, as an export needs a new buffer each time, but not
            // cleared as in old_export.
            std::unique_ptr<std::uint32_t[]> words(new std::uint32_t[std::size_t(board->width) * board->height]);
            pixel_surface surface{words.get(), board->width, board->height};
            document.compose(surface, 0, 0, selection_frames::hidden);
            benchmark::DoNotOptimize(words.get());
            break;
        }
        case export_part::file: {
            std::wstring reason;
            if (!write_export_file(pixel_surface{composed.data(), board->width, board->height}, output, {}, reason))
                state.SkipWithError("cannot write");
            break;
        }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool large = bench::take_flag(argc, argv, "--large");
    benchmark::Initialize(&argc, argv);

    // Static, because the benchmarks registered below keep only a pointer to the board and use it
    // when they are run at the end. Both boards are written, read and composed here, before
    // anything is timed.
    static const prepared_board photo = prepare({bench::board_kind::reference, bench::picture_kind::photo, "png"});
    static const prepared_board noisy = prepare({bench::board_kind::reference, bench::picture_kind::noisy, "png"});
    // MeasureProcessCPUTime counts the CPU time of the whole process, so work done on other
    // threads would show up in the figures too.
    benchmark::RegisterBenchmark("png_encode/freeimage/photo", encode_freeimage, &photo)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("png_encode/libpng/photo", encode_libpng, &photo)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("png_encode/freeimage/noisy", encode_freeimage, &noisy)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("png_encode/libpng/noisy", encode_libpng, &noisy)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/old/reference", whole_export, &photo, true)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/new/reference", whole_export, &photo, false)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export_part/fonts/reference", export_parts, &photo, export_part::fonts)
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export_part/project/reference", export_parts, &photo, export_part::project)
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export_part/compose/reference", export_parts, &photo, export_part::compose)
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export_part/file/reference", export_parts, &photo, export_part::file)
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    if (large) {
        // Static matters most here: this block ends before the benchmarks run, and an ordinary
        // local would leave them a dangling pointer. The large board is prepared only when the
        // flag was given.
        static const prepared_board big = prepare({bench::board_kind::large, bench::picture_kind::photo, "png"});
        benchmark::RegisterBenchmark("export/old/large", whole_export, &big, true)
            ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("export/new/large", whole_export, &big, false)
            ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

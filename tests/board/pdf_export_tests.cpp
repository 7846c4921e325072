// Exports to PDF, read back by poppler's own tools as any reader would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_export.h"
#include "board/export_file.h"
#include "board/project_fixture.h"
#include "foundation/text_encoding.h"
#include "imaging/image.h"
#include "imaging/pdf_writer.h"
#include "platform/work_progress.h"

namespace quorvel::testing {
namespace {

std::string output_of(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// pdfinfo's "Page size:" line, e.g. "23.28 x 14.64 pts".
std::string page_size(const std::string& pdf)
{
    const std::string info = output_of("pdfinfo '" + pdf + "' 2>&1");
    const std::size_t at = info.find("Page size:");
    if (at == std::string::npos)
        return "no page size in: " + info;
    std::string line = info.substr(at + 10, info.find('\n', at) - at - 10);
    line.erase(0, line.find_first_not_of(' '));
    // Without the paper name pdfinfo adds to a size it knows ("(A0)").
    return line.substr(0, line.find(" pts") + 4);
}

std::vector<std::uint32_t> pixels_of(const std::string& path, std::int32_t& width, std::int32_t& height)
{
    image picture;
    width = height = 0;
    if (!picture.load(from_utf8(path)))
        return {};
    width = picture.width();
    height = picture.height();
    std::vector<std::uint32_t> words(picture.words(), picture.words() + std::size_t(width) * std::size_t(height));
    for (std::uint32_t& word : words)
        word &= 0xFFFFFFu;
    return words;
}

// The page drawn by poppler at `dpi`, as a PNG beside the PDF. pdftocairo rather than
// pdftoppm: pdftoppm's own rasterizer mixes a little of each image pixel's neighbours into
// it even when drawing it one to one, on PDFs of any maker.
std::string rendered(const std::string& pdf, int dpi)
{
    const std::string base = pdf.substr(0, pdf.size() - 4) + "-page";
    std::system(("pdftocairo -r " + std::to_string(dpi) + " -png -singlefile '" + pdf + "' '" + base + "'").c_str());
    return base + ".png";
}

class pdf_export_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_board_fonts(folder);
        write_pictures(folder);
        std::wstring error;
        ASSERT_TRUE(fonts.load(from_utf8(folder.path() + "/"), error)) << to_utf8(error);
    }

    temp_folder folder;
    board_fonts fonts;
};

// The page is the board's print size: its pixels at its resolution, 300 dots per inch when
// it has none; a scaled export keeps the size, with the pixels finer or coarser.
TEST_F(pdf_export_test, the_page_is_the_print_size_of_the_board)
{
    const struct {
        std::int32_t width, height, dpi, scale;
        const char* page;
    } cases[] = {
        {97, 61, 300, 100, "23.28 x 14.64 pts"},  {800, 600, 0, 100, "192 x 144 pts"},
        {600, 300, 150, 100, "288 x 144 pts"},    {100, 50, 72, 50, "100 x 50 pts"},
        {9933, 14043, 300, 25, "2383.92 x 3370.32 pts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.dpi << " dpi, " << c.scale << " %");
        board_document board;
        board.board_width = c.width;
        board.board_height = c.height;
        board.dpi = c.dpi;
        const std::string path = folder.file("page.pdf");
        std::wstring reason;
        ASSERT_TRUE(export_image(board, from_utf8(path), export_settings{c.scale, 90}, &reason)) << to_utf8(reason);
        EXPECT_EQ(page_size(path), c.page);
    }
}

// Drawn at the board's resolution the page gives back the PNG export's pixels exactly, on
// a board tall enough for several images; the JPEG choice embeds JPEG and stays near them.
TEST_F(pdf_export_test, rendered_at_the_board_resolution_the_page_is_the_png_export)
{
    board_document board;
    fill_board(board, fonts, folder);
    board.board_height = 1300;  // three images of 512 rows
    board.dpi = 150;
    std::wstring reason;
    ASSERT_TRUE(export_image(board, folder.wfile("board.png"), {}, &reason)) << to_utf8(reason);
    std::int32_t width = 0, height = 0;
    const std::vector<std::uint32_t> expected = pixels_of(folder.file("board.png"), width, height);
    ASSERT_EQ(width, 640);

    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "lossless");
        const std::string pdf = folder.file(jpeg ? "jpeg.pdf" : "lossless.pdf");
        work_progress progress;
        ASSERT_TRUE(export_image(board, from_utf8(pdf), export_settings{100, 90, jpeg}, &reason, &progress))
            << to_utf8(reason);
        EXPECT_EQ(progress.done.load(), progress.total.load());
        const std::string bytes = read_bytes(pdf);
        EXPECT_EQ(bytes.find("/DCTDecode") != std::string::npos, jpeg);
        EXPECT_EQ(bytes.find("/FlateDecode") != std::string::npos, !jpeg);

        std::int32_t drawn_width = 0, drawn_height = 0;
        const std::vector<std::uint32_t> drawn = pixels_of(rendered(pdf, 150), drawn_width, drawn_height);
        ASSERT_EQ(drawn_width, width);
        ASSERT_EQ(drawn_height, height);
        std::size_t differing = 0;
        std::int64_t total = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differing += drawn[i] != expected[i];
            for (int shift : {0, 8, 16})
                total += std::abs(int(drawn[i] >> shift & 0xFF) - int(expected[i] >> shift & 0xFF));
        }
        if (!jpeg)
            EXPECT_EQ(differing, 0u);
        else
            EXPECT_LT(double(total) / double(expected.size() * 3), 2.0) << "JPEG at quality 90 stays near";
    }
}

// The writer alone: bands of any height give one page, and a write cut short says why.
TEST_F(pdf_export_test, images_of_any_band_height_join_without_a_seam)
{
    std::vector<std::uint32_t> words(std::size_t(53) * 41);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFFu;
    for (const std::int32_t band : {1, 7, 41, 64}) {
        SCOPED_TRACE(band);
        surface_rows rows(words.data(), 53, 41);
        const std::string path = folder.file("bands.pdf");
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        stream_sink sink(file);
        std::string reason;
        pdf_options options;
        options.page_width = 53;
        options.page_height = 41;
        options.band_rows = band;
        EXPECT_TRUE(write_pdf(rows, sink, options, reason)) << reason;
        std::fclose(file);
        EXPECT_EQ(page_size(path), "53 x 41 pts");
        std::int32_t width = 0, height = 0;
        EXPECT_EQ(pixels_of(rendered(path, 72), width, height), words);
    }
}

} // namespace
} // namespace quorvel::testing
